#pragma once

#include "platform/core/enum_names.h"

// The economy's enumerations stand apart from its records, which all need one another's.
namespace lumen {

// The currency of a price. Only coins and cash are balances.
NAMED_ENUM(CurrencyType, none, coin, cash, premium, money);

// What a granted or sold thing is. `upgrade` means pieces of one cue.
NAMED_ENUM(Itemtype, coin, cash, box, cue, subscribe, upgrade, scratch, spin, vipPoint, extraPoint, avatar,
           chat, avatarRandom, cuePart, cueHandle, cueMiddle, cueTip, chalk, sticker, booster);

// Bronze, pro and elite boxes take a slot and unlock over time; rare, epic and legendary ones are sold.
NAMED_ENUM(BoxType, none, bronze, pro, elite, rare, epic, legendary, silver, special, golden, champion,
           winner, leader, gift);

// How a held box was obtained.
NAMED_ENUM(ReceiveType, none, match, offer, spin, missions, shop, seasonPass, friend_);

NAMED_ENUM(CueType, none, bronze, pro, elite, rare, epic, legendary, basic, expert, advance);

// The shop tab that a cue stands under.
NAMED_ENUM(CueCollection, none, standard, victory, collection, country);

}  // namespace lumen
