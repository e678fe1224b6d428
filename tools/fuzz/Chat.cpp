/*
 * Checks that chat histories, written as "_text_sender" for each line, read back unchanged.
 */
#include "Fuzzer.h"

#include "online/ChatHistory.h"

void fuzz(std::string_view input) {
    std::string history;
    const std::vector<ChatLine> lines = parseChatHistory(input);
    for (const ChatLine& line : lines)
        history += "_" + line.text + "_" + line.sender;
    expect(parseChatHistory(history) == lines, "the lines that were read make a history that reads the same");

    if (input.empty())
        return;
    // An underscore left in the text would shift the fields: "_a_b_ann" reads as text "a" from
    // sender "b".
    const std::string sent = sendableChatText(std::string(input));
    const std::vector<ChatLine> conversation{{sent, "ann"}, {"hello", "bob"}};
    expect(parseChatHistory("_" + sent + "_ann_hello_bob") == conversation, "no typed line changes who said what");
}
