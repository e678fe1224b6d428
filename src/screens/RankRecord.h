#pragma once

#include <span>
#include <string>
#include <string_view>

// The stored ranking: "row:avatar:name:score:" for each row.

inline constexpr char RANK_SEPARATOR = ':';

struct RankEntry {
    std::string avatar; ///< A picture's name as stored, which may not exist.
    std::string name;
    std::string score;

    /// A text that is no number counts as 0.
    int points() const;
    bool operator==(const RankEntry&) const = default;
};

/// Rows that are missing or damaged in the record stay as they are.
void readRankRecord(std::string_view record, std::span<RankEntry> rows);
std::string formatRankRecord(std::span<const RankEntry> rows);
