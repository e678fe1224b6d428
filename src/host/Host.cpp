#include "host/Host.h"

namespace {

class AbsentHost final : public Host {
    void alertLoading() override {}
    void cancelAlertLoading() override {}
    void showVideo() override {}
    bool isOnline() override { return false; }
    void buyShop(const std::string&) override {}
    void OpenUrl(const std::string&) override {}
};

Host* installed = nullptr;

} // namespace

Host& host() {
    static AbsentHost absent;
    return installed ? *installed : absent;
}

void setHost(Host* host) {
    installed = host;
}
