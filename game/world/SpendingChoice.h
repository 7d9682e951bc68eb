#pragma once

#include "game/data/PlayerStatsData.h"
#include "game/enums/ModifiersEnum.h"
#include "game/world/SpendingStrategy.h"

#include <span>

namespace game {

class BaseShopItemModel;

/// An item on an open screen that can be bought at its level now (shown, below any cap), and
/// whether every one of its prices is within the balances.
struct SpendingOffer {
    const BaseShopItemModel* item = nullptr;
    bool affordable = false;
};

/// True when `strategy` buys upgrades of `kind` at all: idle play buys only helper boats and
/// farms, no spending buys nothing.
bool StrategyBuys(SpendingStrategy strategy, ModifiersEnum kind);

/// Soft earned per minute over the last minutes, of every source together: what the payback
/// strategy weighs an upgrade's gain against.
struct IncomeRate {
    double softPerMinute = 0.0;
};

/// Soft a minute that one more level of `kind` should add, from `from` to the next level, for a
/// player earning `income`: player upgrades in proportion to how much their effect grows and how
/// strongly it drives the catch, helper boats as a share of the income, farms by what they make.
double IncomeGainPerMinute(ModifiersEnum kind, const PlayerStatsData& data, const IncomeRate& income);

/// The item to buy next among `offers`, or null: `Cheapest` takes the cheapest affordable one,
/// `Idle` the same among helpers and farms; `Payback` the one whose income gain per Soft of its
/// price is highest, and nothing (saving for it) while that one is not affordable; `None` nothing.
const BaseShopItemModel* ChoosePurchase(SpendingStrategy strategy, std::span<const SpendingOffer> offers,
                                        const PlayerStatsData& data, const IncomeRate& income);

} // namespace game
