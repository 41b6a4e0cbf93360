#pragma once
// A window for whole runs that keeps the notifications posted, in order;
// nothing is drawn. The fields hold their initial texts with a decimal comma,
// as the window's do, changed where a case asks.

#include "model/SilentWindow.h"

#include <QString>

#include <map>
#include <vector>

namespace packetsim::test {

class PostingWindow final : public SilentWindow {
  public:
    explicit PostingWindow(const std::map<Field, QString>& changes = {});

    std::vector<Notification> posts;

    void post(Notification notification) override { posts.push_back(notification); }
};

} // namespace packetsim::test
