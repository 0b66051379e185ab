// Print-list renderer, tables: a "#SHOWTABLE" block (captions, layout line, optional tab stops,
// rows) laid out in a character size that fits its widest row between the margins, with its
// heading rows between rules and repeated at the top of every further page.
#pragma once

#include "platform/vemowin/olirender_page.h"
#include "platform/vemowin/olirender_records.h"

namespace olirender {

class TextFlow;

// The block whose command line l has been read; the records are read up to its end.
void Table_Block(const Line& l, RecordReader& records, PageBuilder& page, TextFlow& flow);

}  // namespace olirender
