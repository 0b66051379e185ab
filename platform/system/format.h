// Number texts of the system layer.
#pragma once

enum {
    FORMAT_NUMBER_NO_DECIMALS = 16,  // round to a whole number, no decimal point
    FORMAT_NUMBER_BUFFER_SIZE = 64   // the buffer of formatNumber holds at least this many bytes
};

// Writes value as a right-aligned text of at least `width` characters into buffer:
// fixed-point with `decimals` places (0..15), or a whole number with flag 16. The decimal
// separator is '.', independent of the locale; a negative zero prints as zero. The text is cut
// to FORMAT_NUMBER_BUFFER_SIZE - 1 bytes: width is taken as at most 63, and a value whose
// fixed-point text would not fit is written in exponent form. NaN and infinities print as
// "nan", "inf", "-inf". Other flag bits and `reserved` are ignored.
// buffer: at least FORMAT_NUMBER_BUFFER_SIZE bytes, owned by the caller.
// Returns the length of the text.
int formatNumber(double value, int flags, int width, int reserved, int decimals, char* buffer);
