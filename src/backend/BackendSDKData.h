#pragma once

#include "backend/BackendCallback.h"

#include <string_view>

/// The documents of the backend's named collections. Given an empty name or id, or a null entity, create, get, update
/// and remove call back with a failure before they return.
class BackendSDKData {
public:
    using Done = BackendCallback::Done;
    using Document = BackendCallback::Document;
    using Count = BackendCallback::Count;
    using Refused = BackendCallback::Refused;

    /// Reports the stored document, with its "_id".
    static void create(std::string_view collection, const Json& entity, Document callback);
    /// A document that is not there goes to `refused` when there is one, else to the callback as a failure.
    static void get(std::string_view collection, std::string_view id, Document callback, Refused refused = {});
    /// A refusal goes to `refused` when there is one, else to the callback as a failure.
    static void update(std::string_view collection, const Json& entity, bool sendAsPost, Document callback,
                       Refused refused = {});
    /// A removal that names its `remover` is known by that name when it is sent again: a document that another removal
    /// took goes to `refused` when there is one, where one without a name, or the same one sent again, succeeds.
    static void remove(std::string_view collection, std::string_view id, Done callback, std::string_view remover = {},
                       Refused refused = {});

    /// Reports an array of documents. A limit or skip of 0 and an empty sort are left out.
    static void search(std::string_view collection, std::string_view query, int limit, std::string_view sort, int skip,
                       Document callback);
    static void search(std::string_view collection, std::string_view query, int limit, std::string_view sort,
                       Document callback);
    static void search(std::string_view collection, std::string_view query, int limit, Document callback);
    static void search(std::string_view collection, std::string_view query, Document callback);
    static void count(std::string_view collection, std::string_view query, Count callback);
};
