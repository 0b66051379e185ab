// The user rows of a grade table (steel grades, aluminium alloys): records the user adds beside
// the built-in rows, found by their key.
//
// A user row is stored under its key: the low 15 bits of its id with the user bit 0x8000. The
// table owns the array of rows only (grown by 10 rows when full, never shrunk, never freed: the
// table is module state for the whole run); the texts a row points to are the caller's, who
// frees them through the callback given to Store, Remove and Clear. Records are plain structs
// with an int `id`. Pointers to rows stay valid until the next Store, Remove or Clear.
// Single-threaded.
#pragma once

#include <cstddef>
#include <cstdlib>

template <typename Record>
class User_Grade_Rows {
public:
    // The key a user row of the id is stored under.
    static int Stored_Key(unsigned id) { return static_cast<int>((id & 0x7FFFu) | 0x8000u); }

    int Count() const { return count_; }

    // The row at position 0..Count()-1, null for any other position.
    const Record* At(int position) const { return position >= 0 && position < count_ ? &rows_[position] : nullptr; }

    // The row of the id's key, or null; the position found is remembered for the next look-up.
    const Record* Find(unsigned id) {
        const int pos = Find_Position(id);
        return pos >= 0 ? &rows_[pos] : nullptr;
    }

    // Stores the row, whose id must already be a stored key: a row of the same key is replaced
    // (its texts freed first with free_texts), otherwise the row is added at the end. false when
    // the array cannot grow; the table is then unchanged and the row's texts stay the caller's.
    template <typename Free_Texts>
    bool Store(const Record& row, Free_Texts free_texts) {
        int pos = Find_Position(static_cast<unsigned>(row.id));
        if (pos >= 0) {
            free_texts(rows_[pos]);
        } else {
            if (count_ >= capacity_) {
                const int capacity = count_ + 10;
                void* grown = std::realloc(rows_, sizeof(Record) * static_cast<std::size_t>(capacity));
                if (!grown) return false;
                rows_ = static_cast<Record*>(grown);
                capacity_ = capacity;
            }
            pos = count_++;
        }
        rows_[pos] = row;
        return true;
    }

    // Removes the row of the id's key after free_texts(row). 1 when there was one, else 0.
    template <typename Free_Texts>
    int Remove(unsigned id, Free_Texts free_texts) {
        const int pos = Find_Position(id);
        if (pos < 0) return 0;
        free_texts(rows_[pos]);
        for (int i = pos + 1; i < count_; ++i) rows_[i - 1] = rows_[i];
        --count_;
        last_ = -1;
        return 1;
    }

    // Removes every row, each after free_texts(row); the array is kept for the next rows.
    template <typename Free_Texts>
    void Clear(Free_Texts free_texts) {
        for (int i = 0; i < count_; ++i) free_texts(rows_[i]);
        count_ = 0;
        last_ = -1;
    }

private:
    int Find_Position(unsigned id) {
        if (count_ <= 0) return -1;
        const int key = Stored_Key(id);
        if (last_ >= 0 && last_ < count_ && rows_[last_].id == key) return last_;
        for (int i = 0; i < count_; ++i) {
            if (rows_[i].id == key) {
                last_ = i;
                return i;
            }
        }
        return -1;
    }

    Record* rows_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
    int last_ = -1;  // position of the row found last
};
