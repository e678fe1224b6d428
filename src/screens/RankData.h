#pragma once

#include "screens/RankRecord.h"

#include <array>
#include <optional>
#include <string>

/// The eight best scores on this device, the best first.
class RankData {
public:
    static constexpr int ROWS = 8;
    static constexpr const char* DEFAULT_NAME = "AAA";

    /// The default rows, unsorted and not stored.
    RankData();

    const std::array<RankEntry, ROWS>& rows() const { return entries; }

    /// Reloads the rows from the store. Those that are missing or damaged there stay as they are.
    void GetData();
    void SetData() const;
    /// Ignores a row that doesn't exist.
    void SetPlayer(int row, RankEntry entry);
    /// Sorts and stores. Of equal scores the older stays ahead.
    void ShortRanking();
    void replaceLastPlayer(RankEntry entry);
    /// Enters a score that beats the last row, and gives the row it entered. Of equal scores the older stays ahead, so
    /// the new one is the last of them.
    std::optional<int> checkScore(int score, std::string avatar, std::string name);
    /// Gives a typed name to one row, without storing it. Rows of other players that hold the same score keep theirs.
    void rename(int row, std::string typed);

private:
    std::array<RankEntry, ROWS> entries;
};
