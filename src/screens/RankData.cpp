/*
 * Keeps a fixed table of scores in memory and mirrors it to the key-value store as one text
 * record. A new score reloads the table, is compared with the last row, replaces it, and is sorted
 * into place and stored. This only works on a table that is already sorted: in the default order
 * the last row is 4950, although the lowest score is 885.
 */
#include "screens/RankData.h"

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

#include <algorithm>

namespace {

constexpr std::string_view KEY = "RANK";

} // namespace

RankData::RankData()
    : entries{{{"Player1.png", "CPU", "1325"},
               {"Player2.png", "CPU", "10900"},
               {"Player2.png", "CPU", "885"},
               {"Player1.png", "CPU", "7200"},
               {"Player1.png", "CPU", "6700"},
               {"Player2.png", "CPU", "6300"},
               {"Player1.png", "CPU", "5000"},
               {"Player2.png", "CPU", "4950"}}} {}

void RankData::GetData() {
    const std::string record = engine::store().getString(KEY);
    engine::log("GET " + record);
    readRankRecord(record, entries);
}

void RankData::SetData() const {
    const std::string record = formatRankRecord(entries);
    engine::store().setString(KEY, record);
    engine::store().flush();
    engine::log("SET " + record);
}

void RankData::SetPlayer(int row, RankEntry entry) {
    if (row >= 0 && row < ROWS)
        entries[row] = std::move(entry);
}

void RankData::ShortRanking() {
    // Compares numbers, not the stored texts; as text "7200" would come before "10900".
    std::ranges::stable_sort(entries, std::greater(), &RankEntry::points);
    SetData();
}

void RankData::replaceLastPlayer(RankEntry entry) {
    SetPlayer(ROWS - 1, std::move(entry));
    ShortRanking();
}

std::optional<int> RankData::checkScore(int score, std::string avatar, std::string name) {
    GetData();
    // A score that only equals the last row does not enter.
    if (score <= entries.back().points())
        return std::nullopt;
    // The sort is stable, and the new row starts last: every row that scored as much stays ahead of it.
    const auto ahead = std::ranges::count_if(entries.begin(), entries.end() - 1,
                                             [score](const RankEntry& entry) { return entry.points() >= score; });
    // With the sorted default rows, 6300 finds four rows at or above it (10900, 7200, 6700, 6300),
    // pushes out 885 and gives row 4, counted from 0.
    replaceLastPlayer({std::move(avatar), std::move(name), std::to_string(score)});
    return static_cast<int>(ahead);
}

void RankData::rename(int row, std::string typed) {
    // A separator or an empty field would shift every later field of the record.
    std::erase(typed, RANK_SEPARATOR);
    // Unlike `SetPlayer`, `at` throws for a row that doesn't exist.
    entries.at(row).name = typed.empty() ? DEFAULT_NAME : typed;
}
