// Replaced by the modules of the base library as they land.
