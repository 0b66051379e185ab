// A folder library with no modules yet.
