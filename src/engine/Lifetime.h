#pragma once

#include <memory>
#include <utility>

namespace engine {

/// A base for objects that hand out callbacks which may outlive them, such as the reply to a request.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    /// Wraps a callback so that it does nothing once this object has gone.
    template <class Callback>
    auto guard(Callback callback) const {
        if (!token)
            token = std::make_shared<bool>();
        return [alive = std::weak_ptr(token), callback = std::move(callback)](auto&&... arguments) {
            if (!alive.expired())
                callback(std::forward<decltype(arguments)>(arguments)...);
        };
    }

private:
    mutable std::shared_ptr<bool> token;
};

} // namespace engine
