#pragma once

#include "ui/kit/page_stack.h"

namespace zemarill {

// The ranking of the players. Its read of "users" needs a signed-in user and the cloud, neither
// of which exists, so its body stays empty.
class LeaderboardScreen : public Page {
    Q_OBJECT
public:
    LeaderboardScreen();
};

} // namespace zemarill
