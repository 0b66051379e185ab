// Print-list renderer, page assembly: the pages of the document being laid out, the position
// on the current page, the margins of the text area and the stored positions.
//
// Positions are in cm from the top paper edge; the body runs from kBodyTopCm to kBodyBottomCm.
// Past kMaxPages pages the builder stops: Stopped() turns true and the rest is dropped.
#pragma once

#include "platform/vemowin/olirender_document.h"
#include "platform/vemowin/olirender_diagnostics.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace olirender {

class PageBuilder {
public:
    PageBuilder() = default;
    PageBuilder(const PageBuilder&) = delete;
    PageBuilder& operator=(const PageBuilder&) = delete;

    // Writes into the document's diagnostics; valid as long as the builder.
    Diagnostics Diagnose() { return Diagnostics(&doc_.diagnostics); }
    // The document laid out so far, handed over at the end of the run.
    Document Take_Document() { return std::move(doc_); }

    bool Stopped() const { return stop_; }
    Page& Cur() { return doc_.pages.back(); }
    void Add(Item item) {
        // The block after a heading has begun on the heading's page with two lines of text, or
        // with a drawing (placed whole): the heading stays there. Lines alone (a table's rule)
        // do not hold it.
        if (keep_.state == Keep::Armed) {
            if (item.kind == ItemKind::Text && item.points.size() >= 2) {
                const double base = item.points[1];
                if (keep_.lines == 0 || std::abs(base - keep_.baseline) > 0.15) {
                    keep_.baseline = base;
                    ++keep_.lines;
                }
                if (keep_.lines >= 2) keep_.state = Keep::None;
            } else if (item.kind != ItemKind::Line) {
                keep_.state = Keep::None;
            }
        }
        Cur().items.push_back(std::move(item));
    }
    int Page_Index() const { return static_cast<int>(doc_.pages.size()) - 1; }
    bool Has_Content() const { return has_content_; }

    // The current position (the top of the next line).
    double Y() const { return y_; }
    void Set_Y(double y) { y_ = y; }

    void New_Page();
    // Starts a new page when h cm do not fit below the current position (and something stands
    // on the page already).
    void Ensure_Space(double h);
    // Paper down to bottom is used on this page.
    void Used_To(double bottom);
    // Moves the position by dy (bounded to the body height); below the body, a new page.
    void Shift(double dy);
    // The second positioning mode: below everything drawn on the page so far (the end of a row
    // of drawings or tables standing side by side), shifted by dy.
    void Mode4(double dy);

    // The text area between the margins, cm from the left paper edge.
    double Area_Left() const { return kTextLeftCm + margin_left_; }
    double Area_Right() const;
    double Margin_Left() const { return margin_left_; }
    void Set_Margins(double left, double right);
    void Push_Margins();
    void Pop_Margins();

    // Slots 0..9 hold a position to come back to on the same page.
    void Store_Slot(int slot);
    void Restore_Slot(int slot);

    // The page-header text of the pages from here on (and of this one while it is empty).
    void Set_Header(std::string header);
    void Add_Bookmark(Bookmark bookmark) { doc_.bookmarks.push_back(std::move(bookmark)); }

    // A heading keeps with what follows it: Heading_Starts() at the heading's bookmark (or at a
    // paragraph that is one bold line), and Block_Ends() after each paragraph block. When the
    // block after the heading's paragraph begins on a new page before it has put two lines of
    // text (or a drawing) on the heading's page, the heading (and its bookmark) moves to the top
    // of the new page with what stood below it, instead of standing alone at the foot.
    void Heading_Starts();
    void Block_Ends();

private:
    struct Slot {
        bool used = false;
        int page = 0;
        double y = 0.0;
    };

    Document doc_;
    bool stop_ = false;
    double y_ = kBodyTopCm;
    double lowest_ = kBodyTopCm;  // lowest paper used on the page
    bool has_content_ = false;
    double margin_left_ = 0.0, margin_right_ = 0.0;
    std::vector<std::pair<double, double>> margin_stack_;
    Slot slots_[10];
    std::string header_;
    struct Keep {
        enum State { None, Heading, Armed } state = None;
        int page = 0;
        std::size_t item = 0;  // the heading's first item on its page
        double y = 0.0;        // the position where the heading began
        std::size_t bookmark = 0;
        int lines = 0;          // lines of text put below the heading since it was armed
        double baseline = 0.0;  // the baseline of the last of them
    } keep_;
};

}  // namespace olirender
