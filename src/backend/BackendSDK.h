#pragma once

#include <string>

struct TOptions {
    /// Set: the device is registered after a login, with its account. Clear: at once.
    bool pushEnabled = false;
};

/// The backend client's settings.
class BackendSDK {
public:
    /// The URL is a scheme and host with no trailing slash. When it is empty, every request fails.
    static void initializeWithOptions(std::string apiKey, std::string apiSecret, std::string apiServerUrl,
                                      std::string apiVersion, const TOptions* options);
    static void initialize(std::string apiKey, std::string apiSecret, std::string apiServerUrl, std::string apiVersion);

    /// Forgets all that the client holds in memory: settings, session, device, listeners and Facebook callbacks.
    static void shutDown();

    static const std::string& getApiKey();
    static const std::string& getSecret();
    static const std::string& getApiServerUrl();
    static const std::string& getApiVersion();
};
