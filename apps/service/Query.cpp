/*
 * Reads a query such as {owner: 'x', state: {$in: ['a', 'b']}} into conditions, each a field and
 * its values. The parser walks the text once, left to right, and rest holds what is still unread;
 * no method goes back, so a choice is made by looking at the next character. Blanks between tokens
 * are skipped, and a fault in the syntax is refused through demand.
 */
#include "Query.h"

#include "Refusal.h"

#include <algorithm>
#include <cctype>

namespace service {
namespace {

constexpr size_t maxBytes = 32 * 1024, maxConditions = 8, maxValues = 1000;

bool isPathCharacter(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '.';
}

// a.b passes, while .a, a. and a..b don't. A $ isn't allowed either, though key() reads it, so an
// operator can't stand as a field.
bool isPath(std::string_view field) {
    return !field.empty() && std::ranges::all_of(field, isPathCharacter) && !field.starts_with('.') &&
           !field.ends_with('.') && field.find("..") == field.npos;
}

class Parser {
public:
    explicit Parser(std::string_view text) : rest(text) {}

    Query query() {
        Query conditions;
        if (atEnd())
            return conditions;
        conditions = list('{', '}', maxConditions, &Parser::condition);
        demand(atEnd(), "text after its end");
        return conditions;
    }

private:
    // x: 'a' and x: {$oid: 'a'} both give the one value a; x: {$ne: 'a'} gives it too, but
    // negated.
    Condition condition() {
        Condition parsed;
        parsed.field = key();
        demand(isPath(parsed.field), "a bad field name");
        if (!accept('{')) {
            parsed.values = {text()};
            return parsed;
        }
        const std::string operation = key();
        parsed.negated = operation == "$ne";
        if (operation == "$in")
            parsed.values = list('[', ']', maxValues, &Parser::value);
        else if (operation == "$ne")
            parsed.values = {value()};
        else
            parsed.values = {objectId(operation)};
        expect('}');
        return parsed;
    }

    std::string value() {
        if (!accept('{'))
            return text();
        std::string id = objectId(key());
        expect('}');
        return id;
    }

    std::string objectId(const std::string& operation) {
        demand(operation == "$oid", "an unknown operator");
        return text();
    }

    template <class Item>
    std::vector<Item> list(char open, char close, size_t limit, Item (Parser::*item)()) {
        std::vector<Item> items;
        expect(open);
        while (!accept(close)) {
            if (!items.empty())
                expect(',');
            // Checked before the next item is read, so a list of exactly limit items passes. A
            // trailing comma is refused, as an item must follow it.
            demand(items.size() < limit, "too long a list");
            items.push_back((this->*item)());
        }
        return items;
    }

    /// A name and its colon.
    std::string key() {
        std::string name;
        if (atQuote())
            name = text();
        else
            while (!rest.empty() && (isPathCharacter(rest.front()) || rest.front() == '$'))
                name += take();
        expect(':');
        return name;
    }

    std::string text() {
        demand(atQuote(), "a value without quotes");
        const char quote = take();
        std::string value;
        // A backslash yields the next character as it is, so \' is a quote and \n is the letter n.
        // When the closing quote is missing, take refuses at the end of the text.
        for (char c = take(); c != quote; c = take())
            value += c == '\\' ? take() : c;
        return value;
    }

    char take() {
        demand(!rest.empty(), "an unfinished text");
        const char c = rest.front();
        rest.remove_prefix(1);
        return c;
    }

    bool atEnd() {
        // find_first_not_of gives npos when only blanks are left, and removing more than there is
        // would be undefined, hence the min.
        rest.remove_prefix(std::min(rest.find_first_not_of(" \t\r\n"), rest.size()));
        return rest.empty();
    }

    bool at(char c) { return !atEnd() && rest.front() == c; }
    bool atQuote() { return at('\'') || at('"'); }
    bool accept(char c) { return at(c) && take() == c; }
    void expect(char c) { demand(accept(c), std::string("a missing ") + c); }

    static void demand(bool condition, const std::string& fault) {
        require(condition, Status::BadRequest, "the query has " + fault);
    }

    std::string_view rest;
};

} // namespace

Query parseQuery(std::string_view text) {
    require(text.size() <= maxBytes, Status::TooLarge, "the query is too long");
    return Parser(text).query();
}

} // namespace service
