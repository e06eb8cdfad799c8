#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <string>

// The battle's emotes: eight buttons send one to every participant; each client shows it at the
// bottom for its own team and at the top for the other.
class emotionPanel : public engine::Component {
public:
    emotionPanel() = default;
    emotionPanel(const emotionPanel&) = default;

    static emotionPanel* Instance(engine::World& world);

    engine::Handle<engine::Entity> Panel, EmotionBottom, EmotionTop;

    void Start() override;
    void Update() override;
    const engine::CallTable* Callables() const override;

    void Show();
    void Close();
    // Button N sends "emotion" + N for this client's team and closes the panel.
    void Click_emotion(int n);
    void Click_emotion1() { Click_emotion(1); }
    void Click_emotion2() { Click_emotion(2); }
    void Click_emotion3() { Click_emotion(3); }
    void Click_emotion4() { Click_emotion(4); }
    void Click_emotion5() { Click_emotion(5); }
    void Click_emotion6() { Click_emotion(6); }
    void Click_emotion7() { Click_emotion(7); }
    void Click_emotion8() { Click_emotion(8); }
    void PlayEmotion(const std::string& team, const std::string& nameEmotion);
    void ShowEmotion(const std::string& team, const std::string& nameEmotion);
    engine::Sequence HideEMotion(engine::Handle<engine::Entity> emotion);
};
