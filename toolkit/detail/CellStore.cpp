/*
 * Keeps every grid cell's text in a map from column number to a fixed array of row chunks, each
 * created only when a non-empty text first lands in it. A chunk packs its texts into one string,
 * each behind a 7-bit length prefix, and finds them through per-slot offsets. Writes always
 * append, so old bytes pile up as garbage until the chunk is repacked. Every string_view handed
 * out points into a chunk buffer and is invalidated by any later write to that chunk. MoveColumn
 * only renumbers map keys; it never copies texts.
 */
#include "toolkit/detail/CellStore.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace toolkit::detail {

// The texts of RowsPerChunk consecutive rows of one column, packed one after
// the other into one buffer, each behind its length (7 bits a byte, low bits
// first). A replaced or emptied text leaves its bytes behind until the
// leftovers are half the buffer; then the chunk is packed again, which costs
// at most one pass over one chunk.
class CellStore::Chunk {
public:
    std::string_view Text(int slot) const {
        // start_ holds one more than the prefix's offset; the prefix is read 7 bits at a time, low
        // bits first, while the top bit is set, so 0xAC 0x02 gives 44 + 2 × 128 = 300.
        std::size_t at = start_[static_cast<std::size_t>(slot)];
        if (at == 0) {
            return {};
        }
        --at;
        std::size_t length = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(bytes_[at++]);
            length |= static_cast<std::size_t>(byte & 0x7fU) << shift;
            if ((byte & 0x80U) == 0) {
                break;
            }
        }
        return {bytes_.data() + at, length};
    }

    void SetText(int slot, std::string_view text) {
        // The old text's bytes, prefix included, become garbage and the new text goes to the end;
        // nothing is rewritten in place.
        garbage_ += Stored(Text(slot).size());
        auto& start = start_[static_cast<std::size_t>(slot)];
        start = 0;
        if (!text.empty()) {
            // Offsets must fit start_'s 32 bits, so a repack is tried first; if that frees too
            // little, the slot stays empty with its old text already counted as garbage.
            if (bytes_.size() + Stored(text.size()) > std::numeric_limits<std::uint32_t>::max()) {
                Compact();
                if (bytes_.size() + Stored(text.size()) >
                    std::numeric_limits<std::uint32_t>::max()) {
                    throw std::length_error("grid cell text too long");
                }
            }
            start = static_cast<std::uint32_t>(bytes_.size() + 1);
            Append(text);
        }
        // A chunk is repacked only when its garbage is over 4096 bytes and over half its buffer:
        // 5001 of 10000 is, 3000 of 4000 is not.
        if (garbage_ > 4096 && garbage_ * 2 > bytes_.size()) {
            Compact();
        }
    }

private:
    // Bytes a text occupies, prefix included; 0 for "" since empty texts store nothing. 127 gives
    // 128, 128 gives 130.
    static std::size_t Stored(std::size_t length) {
        if (length == 0) {
            return 0;
        }
        std::size_t prefix = 1;
        for (std::size_t rest = length >> 7; rest != 0; rest >>= 7) {
            ++prefix;
        }
        return prefix + length;
    }

    // Must write exactly as many prefix bytes as Stored counts, or garbage_ drifts from the real
    // leftovers.
    void Append(std::string_view text) {
        std::size_t length = text.size();
        while (length >= 0x80) {
            bytes_.push_back(static_cast<char>((length & 0x7fU) | 0x80U));
            length >>= 7;
        }
        bytes_.push_back(static_cast<char>(length));
        bytes_.append(text);
    }

    // Copies the live texts into a fresh chunk whose garbage_ is 0, then takes its place.
    void Compact() {
        Chunk packed;
        packed.bytes_.reserve(bytes_.size() - garbage_);
        for (int slot = 0; slot < RowsPerChunk; ++slot) {
            const std::string_view text = Text(slot);
            if (!text.empty()) {
                packed.start_[static_cast<std::size_t>(slot)] =
                    static_cast<std::uint32_t>(packed.bytes_.size() + 1);
                packed.Append(text);
            }
        }
        *this = std::move(packed);
    }

    std::array<std::uint32_t, RowsPerChunk> start_{}; // 1 + offset of the length; 0: empty
    std::string bytes_;
    // Bytes in bytes_ that no slot points to any more.
    std::size_t garbage_ = 0;
};

CellStore::CellStore() = default;

CellStore::~CellStore() = default;

std::string_view CellStore::Text(int col, int row) const {
    if (!InGrid(col, row)) {
        return {};
    }
    const auto column = columns_.find(col);
    if (column == columns_.end()) {
        return {};
    }
    // Row 2050 is slot 2 of chunk 2.
    const auto& chunk = (*column->second)[static_cast<std::size_t>(row / RowsPerChunk)];
    return chunk ? chunk->Text(row % RowsPerChunk) : std::string_view();
}

void CellStore::Texts(int col, int first, std::span<std::string_view> texts) const {
    const auto column = InGrid(col, 0) ? columns_.find(col) : columns_.end();
    const Column* cells = column == columns_.end() ? nullptr : column->second.get();
    std::size_t i = 0;
    while (i < texts.size()) {
        // Computed in 64 bits so that first plus a long span cannot overflow int.
        const std::int64_t row = std::int64_t{first} + static_cast<std::int64_t>(i);
        if (cells == nullptr || row < 0 || row > MaxGridIndex) {
            texts[i++] = {};
            continue;
        }
        // The rest of this chunk, or of the request if that ends first.
        const auto slot = static_cast<int>(row % RowsPerChunk);
        // With first 1020 and 10 texts, this pass reads rows 1020 to 1023 from chunk 0, and the
        // next pass reads the other six from chunk 1.
        const std::size_t end =
            std::min(texts.size(), i + static_cast<std::size_t>(RowsPerChunk - slot));
        const Chunk* chunk = (*cells)[static_cast<std::size_t>(row / RowsPerChunk)].get();
        for (int at = slot; i < end; ++i, ++at) {
            texts[i] = chunk != nullptr ? chunk->Text(at) : std::string_view();
        }
    }
}

void CellStore::SetText(int col, int row, std::string_view text) {
    if (!InGrid(col, row)) {
        return;
    }
    auto column = columns_.find(col);
    if (column == columns_.end()) {
        // Storing "" never creates a column or chunk; emptying a cell never frees one either, only
        // Clear does.
        if (text.empty()) {
            return;
        }
        column = columns_.emplace(col, std::make_unique<Column>()).first;
    }
    auto& chunk = (*column->second)[static_cast<std::size_t>(row / RowsPerChunk)];
    if (!chunk) {
        if (text.empty()) {
            return;
        }
        chunk = std::make_unique<Chunk>();
    }
    chunk->SetText(row % RowsPerChunk, text);
}

void CellStore::MoveColumn(int from, int to) {
    if (from == to) {
        return;
    }
    // If `from` has no stored cells, this node is empty and only the other columns shift.
    auto moving = columns_.extract(from);
    std::vector<int> between;
    for (auto it = columns_.lower_bound(std::min(from, to));
         it != columns_.end() && it->first <= std::max(from, to); ++it) {
        between.push_back(it->first);
    }
    // Keys move one step towards `from`, which frees `to`. Processing runs ascending when keys
    // move down and descending when they move up, so each new key is already vacated. For example,
    // columns 2, 3 and 5, with 2 moved to 5, leave old 3 at 2, old 5 at 4 and old 2 at 5.
    if (from > to) {
        std::reverse(between.begin(), between.end());
    }
    const int step = from < to ? -1 : 1;
    for (const int col : between) {
        auto node = columns_.extract(col);
        node.key() = col + step;
        columns_.insert(std::move(node));
    }
    if (moving) {
        moving.key() = to;
        columns_.insert(std::move(moving));
    }
}

void CellStore::Clear() {
    columns_.clear();
}

} // namespace toolkit::detail
