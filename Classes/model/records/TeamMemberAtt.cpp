/*
 * Gives a new suit's destinies the default names destiny_0 to destiny_3.
 */
#include "model/records/TeamMemberAtt.h"

#include <string>

TeamMemberAtt::TeamMemberAtt() {
    for (int i = 0; i < kDestinies; ++i)
        destinies[static_cast<std::size_t>(i)].name = "destiny_" + std::to_string(i);
}
