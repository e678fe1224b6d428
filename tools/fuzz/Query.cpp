/*
 * Checks the query parser twice: on raw input, and on a name search built around that input.
 */
#include "Fuzzer.h"

#include "online/Queries.h"
#include "service/Query.h"
#include "service/Refusal.h"

#include <algorithm>

namespace {

/// A field's name goes into SQL as it stands.
bool isPlainName(const std::string& field) {
    return !field.empty() &&
           std::ranges::all_of(field, [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; });
}

} // namespace

void fuzz(std::string_view input) {
    try {
        for (const service::Condition& condition : service::parseQuery(input))
            expect(isPlainName(condition.field), "a field is a plain name");
    } catch (const service::Refusal& refusal) {
        // Refusing the input is a valid outcome, but only with this status; other kinds of
        // exception escape and end the run.
        expect(refusal.status == service::Status::BadRequest, "a bad query is the client's fault");
    }

    // This stands outside the try block, so here a refusal counts as a failure.
    const service::Query byName{{.field = "profile.name", .values = {std::string(input)}}};
    expect(service::parseQuery(QueryAccountsByName(input)) == byName, "a typed name reaches the service as typed");
}
