// Print-list renderer, page assembly: pages, position, margins and stored positions.
#include "platform/vemowin/olirender_page.h"

#include "platform/vemowin/olirender_text.h"

#include <algorithm>
#include <cmath>

namespace olirender {

void PageBuilder::New_Page() {
    if (static_cast<int>(doc_.pages.size()) >= kMaxPages) {
        if (!stop_)
            Diagnose().Always("mehr als " + std::to_string(kMaxPages) + " Seiten: der Rest der Druckliste entfällt");
        stop_ = true;
        return;
    }
    doc_.pages.push_back(Page{});
    doc_.pages.back().header = header_;
    y_ = kBodyTopCm;
    lowest_ = kBodyTopCm;
    has_content_ = false;
}

void PageBuilder::Ensure_Space(double h) {
    if (y_ + h > kBodyBottomCm + 1e-9 && has_content_) New_Page();
}

void PageBuilder::Used_To(double bottom) {
    has_content_ = true;
    lowest_ = std::max(lowest_, bottom);
}

void PageBuilder::Shift(double dy) {
    if (!std::isfinite(dy)) return;
    dy = Clamp(dy, -(kBodyBottomCm - kBodyTopCm), kBodyBottomCm - kBodyTopCm);
    y_ = std::max(kBodyTopCm, y_ + dy);
    if (y_ > kBodyBottomCm) New_Page();
}

void PageBuilder::Mode4(double dy) {
    y_ = std::max(y_, lowest_);
    Shift(dy);
}

double PageBuilder::Area_Right() const {
    return std::max(Area_Left() + 1.0, kTextLeftCm + kTextWidthCm - margin_right_);
}

void PageBuilder::Set_Margins(double left, double right) {
    if (!std::isfinite(left) || !std::isfinite(right)) return;
    margin_left_ = Clamp(left, 0.0, kTextWidthCm - 1.0);
    margin_right_ = Clamp(right, 0.0, kTextWidthCm - 1.0 - margin_left_);
}

void PageBuilder::Push_Margins() {
    if (margin_stack_.size() < 100) margin_stack_.emplace_back(margin_left_, margin_right_);
}

void PageBuilder::Pop_Margins() {
    if (margin_stack_.empty()) return;
    Set_Margins(margin_stack_.back().first, margin_stack_.back().second);
    margin_stack_.pop_back();
}

void PageBuilder::Store_Slot(int slot) {
    if (slot < 0 || slot > 9) return;
    slots_[slot] = {true, Page_Index(), y_};
}

void PageBuilder::Restore_Slot(int slot) {
    if (slot < 0 || slot > 9 || !slots_[slot].used) return;
    // A position on an earlier page cannot be gone back to: the report flows on.
    if (slots_[slot].page == Page_Index()) y_ = slots_[slot].y;
}

void PageBuilder::Set_Header(std::string header) {
    header_ = std::move(header);
    if (!has_content_) Cur().header = header_;
}

}  // namespace olirender
