#pragma once

#include <cstdint>
#include <string>

namespace game {

/// Price and picture of one boat level sold in the black market.
struct BlackMarketBoatDataSO {
    int32_t BoatLevel = 0;
    uint64_t SoftPrice = 0;
    uint64_t SecondaryBigPrice = 0;
    std::string BoatSprite; ///< name of the picture
};

} // namespace game
