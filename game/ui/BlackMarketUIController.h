#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Color.h"
#include "game/data-assets/BlackMarketBoatDataSO.h"
#include "game/data-assets/BlackMarketMaxLevelSO.h"
#include "game/ui/BaseShopUIController.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
} // namespace engine

namespace game {

/// The black market's screen: the extra upgrades, each up to its cap at the boat level, and the
/// boat upgrade, which opens once every extra upgrade has reached its cap and both prices are met.
class BlackMarketUIController : public BaseShopUIController {
public:
    /// A request to buy the next boat level: its Soft and Secondary_Big prices.
    engine::Event<uint64_t, uint64_t> TryToUpgradeBoatAction;

    /// The boat-upgrade button; set before set-up.
    void SetUpgradeBoatButton(engine::Button* button) { _upgradeBoatButton = button; }
    void SetBoatIcons(engine::Image* current, engine::Image* next) {
        _currentBoatIcon = current;
        _nextBoatIcon = next;
    }
    /// The boat-upgrade button's face, tinted by its state.
    void SetUpgradeButtonImage(engine::Image* image) { _upgradeButtonImage = image; }
    void SetProgress(engine::Slider* slider, engine::Text* text) {
        _progressSlider = slider;
        _progressText = text;
    }
    void SetPriceTexts(engine::Text* soft, engine::Text* secondary) {
        _softUpgradeText = soft;
        _hardUpgradeText = secondary;
    }
    void SetColors(engine::Color current, engine::Color next, engine::Color active) {
        _currentColor = current;
        _nextColor = next;
        _activeColor = active;
    }
    /// Covers the boat-upgrade button while it is not available.
    void SetBlockPanel(engine::GameObject* panel) { _blockPanel = panel; }
    /// The caps of every extra upgrade sold here; set before set-up.
    void SetMaxLevels(std::vector<const BlackMarketMaxLevelSO*> caps) { _maxLevels = std::move(caps); }
    /// Price and picture per boat level.
    void SetBoatDatas(std::vector<const BlackMarketBoatDataSO*> boats) { _boatDatas = std::move(boats); }

    engine::Button* UpgradeBoatButton() const { return _upgradeBoatButton; }
    /// True while the boat upgrade is offered (its block panel hidden).
    bool IsBoatUpgradeOpen() const;
    /// True when, at the last stats event, every extra upgrade had reached its cap for the boat level.
    bool AreCapsReached() const { return _capsReached; }
    /// True when, at the last stats event, the boat had a level above it to buy (its level has prices).
    bool HasNextBoat() const { return _hasNextBoat; }
    /// The boat upgrade's prices as last shown.
    uint64_t BoatSoftPrice() const { return _softPrice; }
    uint64_t BoatSecondaryPrice() const { return _secondaryPrice; }

    /// Redraws everything from the stats manager's live record, the boat upgrade too, and opens the
    /// screen.
    void ActivateShop();
    /// The boat-upgrade button: asks for the next boat level at the prices last shown.
    void OnUpgradeBoatClicked();
    /// Handler of the stats manager's stats event: items, progress, boat prices, pictures and tints.
    void OnStatsDataUpdated(const PlayerStatsData& data);

    void Awake() override;
    void OnDestroy() override;

private:
    const BlackMarketBoatDataSO* BoatData(int32_t boatLevel) const;

    engine::Button* _upgradeBoatButton = nullptr;
    engine::Image* _currentBoatIcon = nullptr;
    engine::Image* _nextBoatIcon = nullptr;
    engine::Image* _upgradeButtonImage = nullptr;
    engine::Slider* _progressSlider = nullptr;
    engine::Text* _progressText = nullptr;
    engine::Text* _softUpgradeText = nullptr;
    engine::Text* _hardUpgradeText = nullptr;
    engine::Color _currentColor = engine::Color::Gray();
    engine::Color _nextColor = engine::Color::Gray();
    engine::Color _activeColor = engine::Color::Green();
    engine::GameObject* _blockPanel = nullptr;
    std::vector<const BlackMarketMaxLevelSO*> _maxLevels;
    std::vector<const BlackMarketBoatDataSO*> _boatDatas;
    uint64_t _softPrice = 0;
    uint64_t _secondaryPrice = 0;
    bool _capsReached = false;
    bool _hasNextBoat = false;
};

} // namespace game
