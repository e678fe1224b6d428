/*
 * Feeds one JSON input to the online documents and the favourites list, and checks what comes out.
 */
#include "Fuzzer.h"

#include "online/Documents.h"

namespace {

template <class Document>
void checkRoundTrip(const Json& received, Json (Document::*write)() const) {
    // The comparison is between two written forms, not with the input, which may hold fields that
    // the document does not keep.
    const Json sent = (Document::fromJson(received).*write)();
    expect((Document::fromJson(Json::parse(sent.dump())).*write)() == sent, "a document survives being sent back");
}

} // namespace

void fuzz(std::string_view input) {
    const Json received = Json::parse(input);
    checkRoundTrip(received, &UserProfileDocument::toUpdateJson);
    checkRoundTrip(received, &ChallengeDocument::toJson);
    checkRoundTrip(received, &MatchDocument::toJson);
    expect(Json::parse(received.dump()).isNull() == received.isNull(), "what was accepted is written as JSON");

    constexpr std::size_t LIMIT = 4;
    const std::vector<std::string> favourites = parseFavourites(received.text("fav"), LIMIT);
    expect(favourites.size() <= LIMIT, "the favourites keep to their limit");
    // The ids are separated by commas, so a comma inside one would mean two were taken as one.
    for (const std::string& id : favourites)
        expect(!id.empty() && id.find(',') == id.npos, "a favourite is one id");
}
