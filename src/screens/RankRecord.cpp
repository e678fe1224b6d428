/*
 * Converts the ranking rows to one string and back. Reading collects the fields that aren't empty
 * and takes them four at a time, so the writer's values must be neither empty nor contain the
 * separator.
 */
#include "screens/RankRecord.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <optional>
#include <vector>

namespace {

constexpr std::size_t FIELDS_PER_ROW = 4;

std::optional<int> numberIn(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    // The whole text must be a number that fits an int: "12a", an empty text and an overflow all
    // give nothing.
    return error == std::errc() && end == text.end() ? std::optional(value) : std::nullopt;
}

std::vector<std::string> fieldsOf(std::string_view record) {
    std::vector<std::string> fields;
    for (std::size_t start = 0, end = 0; start < record.size(); start = end + 1) {
        // Without a further separator `find` gives `npos`, which `min` turns into the end of the
        // record.
        end = std::min(record.find(RANK_SEPARATOR, start), record.size());
        if (end > start)
            fields.emplace_back(record.substr(start, end - start));
    }
    return fields;
}

} // namespace

int RankEntry::points() const {
    return numberIn(score).value_or(0);
}

void readRankRecord(std::string_view record, std::span<RankEntry> rows) {
    const auto fields = fieldsOf(record);
    // An incomplete group at the end is dropped: ten fields give two rows. Each group names its
    // own row, so their order doesn't matter.
    for (std::size_t i = 0; i + FIELDS_PER_ROW <= fields.size(); i += FIELDS_PER_ROW)
        if (const auto row = numberIn(fields[i]); row && *row >= 0 && *row < std::ssize(rows))
            rows[*row] = {fields[i + 1], fields[i + 2], fields[i + 3]};
}

std::string formatRankRecord(std::span<const RankEntry> rows) {
    std::string record;
    for (int row = 0; const RankEntry& entry : rows)
        record += fmt::format("{}:{}:{}:{}:", row++, entry.avatar, entry.name, entry.score);
    return record;
}
