/*
 * Checks that a ranking read from any input is the same after being formatted and read again.
 */
#include "Fuzzer.h"

#include "screens/RankRecord.h"

#include <array>

void fuzz(std::string_view input) {
    std::array<RankEntry, 8> rows;
    // Rows that the input leaves alone still hold presentable values.
    rows.fill({"Player1.png", "CPU", "100"});
    readRankRecord(input, rows);

    std::array<RankEntry, rows.size()> again;
    readRankRecord(formatRankRecord(rows), again);
    for (std::size_t row = 0; row < rows.size(); ++row)
        expect(again[row] == rows[row] && again[row].points() == rows[row].points(),
               "a row survives being saved and read");
}
