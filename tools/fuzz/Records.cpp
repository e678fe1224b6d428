#include "Fuzzer.h"

#include "core/Records.h"

#include <algorithm>

namespace {

template <class Record>
void checkRoundTrip(std::string_view text) {
    const auto record = Record::parse(text);
    if (!record)
        return;
    const auto again = Record::parse(record->format());
    expect(again && again->format() == record->format(), "an accepted record survives being saved and read");
}

/// Random bytes never add up to a board's hundreds of fields, so the input's lines also replace fields of a sound
/// one: two bytes choose the field, and the rest of the line is its new text.
std::string patchedBoard(std::string_view patches) {
    std::string board = SavedBoardRecord{}.format();
    while (patches.size() > 2) {
        const std::size_t choice = static_cast<std::uint8_t>(patches[0]) * 256 + static_cast<std::uint8_t>(patches[1]);
        const std::size_t lineEnd = std::min(patches.find('\n', 2), patches.size() - 1);
        const std::size_t start = board.rfind(',', choice % board.size()) + 1; // Before the first comma: 0.
        board.replace(start, board.find(',', start) - start, patches.substr(2, lineEnd - 2));
        patches.remove_prefix(lineEnd + 1);
    }
    return board;
}

} // namespace

void fuzz(std::string_view input) {
    checkRoundTrip<SystemRecord>(input);
    checkRoundTrip<InitialSettingsRecord>(input);
    checkRoundTrip<SavedPlayerRecord>(input);
    checkRoundTrip<LastMovesRecord>(input);
    checkRoundTrip<SavedBoardRecord>(input);
    checkRoundTrip<SavedBoardRecord>(patchedBoard(input));
}
