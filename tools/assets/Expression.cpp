/*
 * Evaluates formulas straight from their text, without building a tree. Each public function makes
 * a Parser, which eats its text from the front while the grammar methods call each other from sum
 * down to factor. Names are looked up in the caller's Scope, which only define changes. Faults are
 * thrown as runtime_error and quote the whole text being parsed.
 */
#include "assets/Expression.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace assets {
namespace {

using Arguments = const std::vector<double>&;

// A row of the table of callable functions. Parser::call checks the number of arguments against
// `fewest` and `most` first, so `apply` may index them freely.
struct Function {
    std::string_view name;
    std::size_t fewest, most;
    double (*apply)(Arguments);
};

constexpr double Degree = std::numbers::pi / 180;
constexpr std::size_t Many = 16;

double clamp(double x, double low, double high) {
    return std::min(std::max(x, low), high);
}

// Gives the same number from 0 up to, but not including, 1 for the same key, so repeated builds
// agree. Keys are rounded to steps of 1/4096 first, which absorbs tiny rounding differences.
double scatter(double key) {
    auto bits = static_cast<std::uint64_t>(std::llround(key * 4096)) + 0x9e3779b97f4a7c15;
    for (int round = 0; round < 3; ++round)
        bits = (bits ^ (bits >> 31)) * 0xd6e8feb86659fd93;
    // Dropping 11 of the 64 bits leaves 53, as many as a double holds exactly, so the result
    // cannot round up to 1.
    return static_cast<double>(bits >> 11) * 0x1p-53;
}

// Angles are in degrees. The result of mod takes the sign of the divisor: mod(-1, 5) is -1 - 5 *
// -1 = 4. ramp gives the share of the way between two bounds, held to 0..1: ramp(3, 2, 6) is 0.25.
constexpr std::array<Function, 13> Functions{{
    {"sin", 1, 1, [](Arguments a) { return std::sin(a[0] * Degree); }},
    {"cos", 1, 1, [](Arguments a) { return std::cos(a[0] * Degree); }},
    {"min", 2, Many, [](Arguments a) { return std::ranges::min(a); }},
    {"max", 2, Many, [](Arguments a) { return std::ranges::max(a); }},
    {"abs", 1, 1, [](Arguments a) { return std::abs(a[0]); }},
    {"sqrt", 1, 1, [](Arguments a) { return std::sqrt(a[0]); }},
    {"pow", 2, 2, [](Arguments a) { return std::pow(a[0], a[1]); }},
    {"floor", 1, 1, [](Arguments a) { return std::floor(a[0]); }},
    {"mod", 2, 2, [](Arguments a) { return a[0] - a[1] * std::floor(a[0] / a[1]); }},
    {"clamp", 3, 3, [](Arguments a) { return clamp(a[0], a[1], a[2]); }},
    {"lerp", 3, 3, [](Arguments a) { return std::lerp(a[0], a[1], a[2]); }},
    {"ramp", 3, 3, [](Arguments a) { return clamp((a[0] - a[1]) / (a[2] - a[1]), 0, 1); }},
    {"rand", 1, 1, [](Arguments a) { return scatter(a[0]); }},
}};

/// Evaluates as it reads, by recursive descent.
class Parser {
public:
    explicit Parser(std::string_view text) : whole(text), rest(text) {}

    /// A quoted text, the name of one, or a sum.
    Value value(const Scope& scope) {
        if (accept('\'')) {
            // Without a closing quote, find returns npos and take consumes everything, so the
            // expect below reports the missing quote.
            const std::string text(take(rest.find('\'')));
            expect('\'');
            return text;
        }
        // Tries the name on a copy. Only if it belongs to a text does the copy's position replace
        // this one; otherwise number starts again from the same place, as it must for "lift + 1".
        Parser ahead = *this;
        if (const Value* found = find(ahead.name(), scope); found && std::holds_alternative<std::string>(*found)) {
            *this = ahead;
            return *found;
        }
        return number(scope);
    }

    double number(const Scope& scope) {
        const double result = sum(scope);
        // Only the final result is checked, so an infinity may occur on the way: 1/0 is refused,
        // but min(1/0, 5) gives 5.
        if (!std::isfinite(result))
            fail("the result is not a number");
        return result;
    }

    template <class Number>
    Number literal() {
        // from_chars does not skip white space itself. It does take a leading minus, and reports a
        // number too large for the type as an error.
        skipSpace();
        Number result{};
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), result);
        if (error != std::errc{})
            fail("a number is missing");
        take(end - rest.data());
        return result;
    }

    std::string_view name() {
        skipSpace();
        // An empty name means that no letter comes next. Nothing but white space has been consumed
        // then, so factor can go on to read a number.
        if (rest.empty() || !std::isalpha(static_cast<unsigned char>(rest[0])))
            return {};
        return take(std::ranges::find_if_not(rest, [](unsigned char c) { return std::isalnum(c); }) - rest.begin());
    }

    // Consumes the symbol only if it comes next. The take is always true here, since atEnd has
    // ruled out an empty rest; it stands in the condition for its effect.
    bool accept(char symbol) { return !atEnd() && rest[0] == symbol && !take(1).empty(); }

    void expect(char symbol) {
        if (!accept(symbol))
            fail(fmt::format("'{}' is missing", symbol));
    }

    bool atEnd() {
        skipSpace();
        return rest.empty();
    }

    void finish() {
        if (!atEnd())
            fail(fmt::format("unexpected '{}'", rest));
    }

    [[noreturn]] void fail(std::string_view fault) const {
        throw std::runtime_error(fmt::format("{} in \"{}\"", fault, whole));
    }

private:
    static const Value* find(std::string_view name, const Scope& scope) {
        // Searches from the back, which is what lets a later variable hide an earlier one.
        const auto found = std::ranges::find(scope.rbegin(), scope.rend(), name, &Variable::name);
        return found == scope.rend() ? nullptr : &found->value;
    }

    // A count beyond the end, npos included, takes all that is left. The view returned points into
    // the original text, so it stays valid as `rest` moves on.
    std::string_view take(std::size_t count) {
        const std::string_view taken = rest.substr(0, count);
        rest.remove_prefix(taken.size());
        return taken;
    }

    void skipSpace() { take(rest.find_first_not_of(" \t\r\n")); }

    double sum(const Scope& scope) {
        // Looping rather than recursing on the right keeps operators of equal rank left to right:
        // 10 - 4 - 3 is 3, not 9. The same holds in product.
        for (double result = product(scope);;) {
            if (accept('+'))
                result += product(scope);
            else if (accept('-'))
                result -= product(scope);
            else
                return result;
        }
    }

    double product(const Scope& scope) {
        for (double result = factor(scope);;) {
            if (accept('*'))
                result *= factor(scope);
            else if (accept('/'))
                result /= factor(scope);
            else
                return result;
        }
    }

    double factor(const Scope& scope) {
        // The minus applies to a single factor, so it may also follow another operator, as in 2 *
        // -3.
        if (accept('-'))
            return -factor(scope);
        if (accept('(')) {
            const double result = sum(scope);
            expect(')');
            return result;
        }
        const std::string_view word = name();
        if (word.empty())
            return literal<double>();
        if (accept('('))
            return call(word, scope);
        // get_if returns null for a null pointer as well as for a text, so an unknown name and a
        // variable of the wrong type both end in the error below.
        const double* variable = std::get_if<double>(find(word, scope));
        if (!variable)
            fail(fmt::format("no number is called '{}'", word));
        return *variable;
    }

    // Expects the opening bracket to be consumed already. At least one argument is read, so empty
    // brackets fail as a missing number before the function is looked up.
    double call(std::string_view word, const Scope& scope) {
        std::vector<double> arguments;
        do
            arguments.push_back(sum(scope));
        while (accept(','));
        expect(')');
        const auto function = std::ranges::find(Functions, word, &Function::name);
        if (function == Functions.end() || arguments.size() < function->fewest || arguments.size() > function->most)
            fail(fmt::format("no function '{}' takes {} arguments", word, arguments.size()));
        return function->apply(arguments);
    }

    std::string_view whole, rest;
};

std::string toText(const Value& value) {
    // Four decimals are kept and trailing zeros do not appear: 1/3 becomes 0.3333 and 2 becomes 2.
    if (const double* number = std::get_if<double>(&value))
        return fmt::format("{}", std::round(*number * 1e4) / 1e4 + 0.0); // adding zero turns -0 into 0
    return std::get<std::string>(value);
}

} // namespace

double evaluate(std::string_view expression, const Scope& scope) {
    Parser parser(expression);
    const double result = parser.number(scope);
    // Without this, anything after a complete sum, such as the second number in "1 2", would be
    // ignored.
    parser.finish();
    return result;
}

std::string interpolate(std::string_view text, const Scope& scope) {
    std::string result;
    for (std::size_t open; (open = text.find('{')) != text.npos;) {
        // The first closing brace ends the expression, even one inside quotes. Replaced text is
        // not searched again, so braces in a value are kept as they are.
        const std::size_t close = text.find('}', open);
        if (close == text.npos)
            Parser(text).fail("'}' is missing");
        Parser parser(text.substr(open + 1, close - open - 1));
        result.append(text.substr(0, open)).append(toText(parser.value(scope)));
        parser.finish();
        text.remove_prefix(close + 1);
    }
    return result.append(text);
}

void define(std::string_view definitions, Scope& scope) {
    for (Parser parser(definitions); !parser.atEnd();) {
        const std::string name(parser.name());
        parser.expect('=');
        // The value is worked out before its variable is added, so "t = t + 1" reads the earlier t
        // and then hides it.
        Value value = parser.value(scope);
        scope.push_back({name, std::move(value)});
        if (!parser.atEnd())
            parser.expect(';');
    }
}

std::vector<int> parseRanges(std::string_view list) {
    std::vector<int> numbers;
    Parser parser(list);
    do {
        const int first = parser.literal<int>();
        // After the first number a minus can only mean a range: "1-2,4" gives 1, 2, 4. Duplicates
        // and the order of the list are kept.
        const int last = parser.accept('-') ? parser.literal<int>() : first;
        if (last < first)
            parser.fail("a range runs backwards");
        for (int number = first; number <= last; ++number)
            numbers.push_back(number);
    } while (parser.accept(','));
    parser.finish();
    return numbers;
}

} // namespace assets
