#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine
class ChatClan;

// The clan chat of the menu's clan page, "ChatClan":
//   "ListChat"          the feed, a recycling list with one row template per entry kind: the
//                       friendly offers "Battle1" (one a side) and "Battle2" (two a side), the chat
//                       lines "UserChat" and "OtherChat", "JoinGuild", "LeftGuild", "BattleResult",
//                       and the card rows "RequestCard" and "DonateCard";
//   "mChatInput"        the chat input (200 characters; submitting sends the line), hidden;
//   "PanelRequestCard"  the card picker, rows of three card faces with the selection border and
//                       the ask button, hidden, opened by "BtnRequestCard";
//   "InfoRequestCard"   the request cooldown panel, hidden; "TimeRequestTx" the cooldown's text;
//   "OfferPanel"        the friendly offer's arena and mode texts; "FriendlyPanel", hidden.
namespace ChatClanBuilder {

ChatClan& Build(engine::World& world, engine::Transform* parent);

}  // namespace ChatClanBuilder
