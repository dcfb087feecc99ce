#pragma once

#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace Platform {

template <class T> class FieldList;

// Plays clips from a scene object. The source's own clip sounds as its main voice; one-shots are
// extra voices that overlap each other and the main voice. Pause, resume, stop and the volume act on
// every voice of the source; the position reset only on the main voice. A source that is not active
// and enabled does not start anything, and one that becomes inactive stops.
class AudioSource : public Component {
public:
    static void describeFields(FieldList<AudioSource>& fields);

    const AudioClipPtr& clip() const { return clip_; }
    // A different clip stops the main voice.
    void setClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    // Clamped to 0..1; applies at once to every voice.
    void setVolume(float volume);
    bool loop() const { return loop_; }
    // Applies from the next start of the main voice.
    void setLoop(bool loop) { loop_ = loop; }
    bool playOnEnable() const { return playOnEnable_; }
    void setPlayOnEnable(bool play) { playOnEnable_ = play; }

    // Resumes the main voice if it is paused, starts it from the beginning if it is not sounding,
    // and leaves it alone if it is playing.
    void play();
    // Plays `clip` once at volume × volumeScale, overlapping whatever sounds.
    void playOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    void stop();
    void pause();
    void unPause();
    // Back to the start of the clip: a playing main voice goes on from there, a paused one waits there.
    void rewind();
    // Some voice of the source is playing (not paused, not ended).
    bool isPlaying() const;
    // Voices that have not ended, paused ones included.
    int soundingVoiceCount() const;

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

private:
    struct OneShot {
        VoiceId voice;
        AudioClipPtr clip; // kept while it sounds
        float volumeScale;
    };

    // Forgets voices of a back-end that has since been replaced; returns the current one.
    AudioBackend& backend();
    bool voicesBelongToCurrentBackend() const;
    void startMainVoice();
    void forgetEndedOneShots();

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnEnable_ = true;

    VoiceId main_;
    std::vector<OneShot> oneShots_;
    std::uint64_t backendInstall_ = 0;
};

} // namespace Platform
