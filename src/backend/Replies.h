#pragma once

#include "backend/BackendCallback.h"
#include "backend/BackendRequest.h"

/// Reply handlers: each turns an HTTP reply into one call of a caller's callback. Success is status 200 and, where
/// a document is reported, a body of the expected shape.
namespace replies {

using Handler = BackendRequest::ReplyHandler;

void log(int status, std::string_view text);

/// Logs the reply before handling it.
Handler logged(Handler handler);

Handler status(BackendCallback::Done callback);
/// A document that is gone already has been removed as well: 404 is a success too, unless it goes to `refused`.
Handler removal(BackendCallback::Done callback, BackendCallback::Refused refused = {});
/// A refusal goes to `refused` when there is one, else to the callback as a failure.
Handler object(BackendCallback::Document callback, BackendCallback::Refused refused = {});
Handler array(BackendCallback::Document callback);
Handler objectOrArray(BackendCallback::Document callback);
Handler profile(BackendCallback::Profile callback);
Handler count(BackendCallback::Count callback);

/// Calls a callback unless it is empty.
template <class Callback, class... Results>
void report(const Callback& callback, const Results&... results) {
    if (callback)
        callback(results...);
}

} // namespace replies
