#pragma once

#include "model/records/CardBase.h"
#include "model/stores/ChallengeXml.h"

#include <memory>
#include <string_view>

// The client's XML-backed stores of the current World: the card database and the challenge
// progress. Both exist (empty, or a new record) from first use on; a caller replaces a store only
// with a result it got, so a failed parse leaves the held store as it was.
class SaveData {
public:
    // Never null.
    static std::shared_ptr<ActorBaseContainer>& actorBaseContainer();
    static std::shared_ptr<ChallengeXml>& challengeData();

    // The card database text: ActorCollection / DataSet / CardInfo, every value a child element.
    // Null for a text that is not well-formed or holds a value that does not read (logged as an
    // error), and for a document whose root is not ActorCollection (logged as a warning).
    static std::shared_ptr<ActorBaseContainer> LoadActorBaseXML(std::string_view textXML);
    // The challenge-progress text (root ChallengeCollection); null and logged as above.
    static std::shared_ptr<ChallengeXml> LoadChallenge(std::string_view textXML);
};
