/*
 * Clips become registry entries with stable integer ids, and later calls reach an entry through
 * its id. A play call checks its switch and its clip, registers the clip with its host object,
 * then plays the entry that came back, new or reused. Music and sound effects live in separate
 * maps, each holding entries by id plus an index from clip and host to id, and both halves must
 * change together. Creation subscribes to scene changes, which prune entries that are not
 * persistent, and destruction unsubscribes.
 */
#include "sound/sound_registry.h"

#include <string>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/haptics.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace GameHelper::Sound {
namespace {

// Packs the generation into the high half and the index into the low half, so two handles with the
// same index but different generations stay distinct. Generation 2 with index 5 gives 2 * 2^32 + 5
// = 8589934597. The cast widens the generation before the shift, which would otherwise push its
// bits out of a 32-bit value.
std::uint64_t instanceIdOf(const Platform::SceneObject& object) {
    return static_cast<std::uint64_t>(object.handle().generation) << 32 | object.handle().index;
}

// FNV-1a: any fixed 32-bit string hash serves, equal text giving equal keys.
int hashOf(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        // The cast keeps a negative char from being sign-extended over the upper bits, and the
        // unsigned product wraps modulo 2^32.
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    // The upper half of the hash range becomes negative, so a negative id can be a real one; just
    // NoSound is reserved.
    return static_cast<int>(hash);
}

const char* nameOf(GameSoundType type) {
    return type == GameSoundType::Music ? "Music" : "Sound";
}

// Guards the play calls, because AddIfNotDuplicate dereferences the clip to read its instance id.
// Callers test their switch first, so a missing clip is not logged while that switch is off.
bool clipGiven(const Platform::AudioClipPtr& clip, const char* operation) {
    if (!clip) {
        Platform::Log::error(std::string("Sound Manager:: ") + operation + " without a clip");
    }
    return clip != nullptr;
}

} // namespace

SoundManager* SoundManager::Instance() {
    if (SoundManager* live = _instance.get()) {
        return live;
    }
    Platform::SceneObject& host = Platform::Engine::current().world().createObject("GameHelper.SoundManager");
    SoundManager* created = host.addComponent<SoundManager>();
    _instance.set(created);
    return created;
}

void SoundManager::onCreated() {
    music = {};
    sounds = {};
    object().markSurviveSceneLoads();
    SetGlobalMusicVolume(1.0f);
    SetGlobalSoundVolume(1.0f);
    // This sets the listener itself, so a master level chosen before the registry existed is
    // replaced by 1.
    SetGlobalVolume(1.0f);
    // The callback captures this, so the returned handle is kept for onDestroyed to unsubscribe
    // before the registry goes away.
    sceneChangeListener_ = Platform::Engine::current().scenes().activeSceneChanged.subscribe(
        [this](const std::string& previous, Platform::Scene& scene) { OnNewSceneLoad(previous, scene); });
}

void SoundManager::onDestroyed() {
    Platform::Engine::current().scenes().activeSceneChanged.unsubscribe(sceneChangeListener_);
}

float SoundManager::GlobalVolume() const {
    return Platform::AudioListener::volume();
}

void SoundManager::SetGlobalVolume(float volume) {
    Platform::AudioListener::setVolume(volume);
}

void SoundManager::SetGlobalMusicVolume(float volume) {
    // Stored before the entries refresh, so that a refresh reading the global volume sees the new
    // one.
    _globalMusicVolume = volume;
    UpdateAllMusicVolume();
}

void SoundManager::SetGlobalSoundVolume(float volume) {
    _globalSoundVolume = volume;
    UpdateAllSoundVolume();
}

void SoundManager::UpdateAllMusicVolume() {
    for (auto& [id, entry] : music.entries) {
        entry.UpdateVolume();
    }
}

void SoundManager::UpdateAllSoundVolume() {
    for (auto& [id, entry] : sounds.entries) {
        entry.UpdateVolume();
    }
}

int SoundManager::RegisterMusic(Platform::AudioClipPtr clip, float volume, bool toLoop, bool toPersist) {
    return AddIfNotDuplicate(
        music, GameSounds(std::move(clip), GameSoundType::Music, volume, toLoop, toPersist), object());
}

int SoundManager::RegisterSound(Platform::AudioClipPtr clip, float volume) {
    return AddIfNotDuplicate(sounds, GameSounds(std::move(clip), GameSoundType::Sound, volume, false, false),
                             object());
}

int SoundManager::RegisterSound(Platform::SceneObject& attachTo, Platform::AudioClipPtr clip, float volume,
                                bool loop) {
    return AddIfNotDuplicate(sounds, GameSounds(std::move(clip), GameSoundType::Sound, volume, loop, false),
                             attachTo);
}

// Returns the id for this clip on this host, creating the entry on first use. A repeat keeps its
// id and takes the newest volume and loop flag: a clip registered at 1 and then at 0.5 on one host
// stays one entry, now at 0.5. The entry's clip must not be null.
int SoundManager::AddIfNotDuplicate(SoundMap& map, GameSounds entry, Platform::SceneObject& host) {
    const auto pair = std::make_pair(entry.Clip->instanceId(), instanceIdOf(host));
    if (const auto known = map.ids.find(pair); known != map.ids.end()) {
        GameSounds& existing = map.entries.at(known->second);
        existing.SetVolume(entry.Volume());
        existing.SetLoop(entry.Loop());
        if (existing.Source() == nullptr) {
            existing.SetAudioSource(host); // someone destroyed its source: without one it could never sound
        }
        return known->second;
    }
    // The key is the hash of the two instance ids written one after the other. Two different pairs may
    // give the same text or hash; the later one then takes the next free key instead of being mistaken
    // for the earlier one.
    int key = hashOf(std::to_string(pair.first) + std::to_string(pair.second));
    // Clip 12 on host 3 and clip 1 on host 23 both give the text "123"; the second pair moves to
    // the next key if that is free. Adding as unsigned lets the largest int wrap round instead of
    // overflowing.
    while (key == NoSound || map.entries.contains(key)) {
        key = static_cast<int>(static_cast<std::uint32_t>(key) + 1u);
    }
    // The source is attached to the entry in its final place in the map, not to the parameter that
    // has been moved from.
    GameSounds& added = map.entries.emplace(key, std::move(entry)).first->second;
    map.ids.emplace(pair, key);
    added.SetAudioSource(host);
    return key;
}

int SoundManager::PlayMusic(Platform::AudioClipPtr clip, float volume, bool loop, bool persist) {
    if (!_musicOn || !clipGiven(clip, "PlayMusic")) {
        return NoSound;
    }
    const int id = RegisterMusic(std::move(clip), volume, loop, persist);
    music.entries.at(id).Play();
    return id;
}

int SoundManager::PlaySound(Platform::AudioClipPtr clip, float volume) {
    if (!_soundOn || !clipGiven(clip, "PlaySound")) {
        return NoSound;
    }
    const int id = RegisterSound(std::move(clip), volume);
    sounds.entries.at(id).PlayOneShot();
    return id;
}

// The host is part of the lookup, so the same clip on two objects gets two ids that can be paused
// or stopped separately.
int SoundManager::PlaySound(Platform::SceneObject& attachTo, Platform::AudioClipPtr clip, float volume,
                            bool loop) {
    if (!_soundOn || !clipGiven(clip, "PlaySound")) {
        return NoSound;
    }
    const int id = RegisterSound(attachTo, std::move(clip), volume, loop);
    sounds.entries.at(id).Play();
    return id;
}

// The pointer leads into the map and stays valid while other entries come and go, but not after
// its own entry is deleted, as a scene change may do.
GameSounds* SoundManager::find(GameSoundType type, int id, const char* operation) {
    SoundMap& map = mapOf(type);
    if (const auto found = map.entries.find(id); found != map.entries.end()) {
        return &found->second;
    }
    Platform::Log::error(std::string("Sound Manager:: ") + operation + ": no " + nameOf(type) +
                         " entry with id " + std::to_string(id));
    return nullptr;
}

// The operation must not add or remove entries, since the map is being walked.
template <class Operation> void SoundManager::forEach(GameSoundType type, Operation operation) {
    for (auto& [id, entry] : mapOf(type).entries) {
        operation(entry);
    }
}

void SoundManager::PauseMusic(int id) {
    if (GameSounds* entry = find(GameSoundType::Music, id, "PauseMusic")) {
        entry->Pause();
    }
}

void SoundManager::ResumeMusic(int id) {
    if (GameSounds* entry = find(GameSoundType::Music, id, "ResumeMusic")) {
        entry->Resume();
    }
}

void SoundManager::RestartMusic(int id) {
    if (GameSounds* entry = find(GameSoundType::Music, id, "RestartMusic")) {
        entry->Restart();
    }
}

// The entry stays registered after a stop, so its id can still be used.
void SoundManager::StopMusic(int id) {
    if (GameSounds* entry = find(GameSoundType::Music, id, "StopMusic")) {
        entry->Stop();
    }
}

void SoundManager::PauseAllMusic() {
    forEach(GameSoundType::Music, [](GameSounds& entry) { entry.Pause(); });
}

void SoundManager::ResumeAllMusic() {
    forEach(GameSoundType::Music, [](GameSounds& entry) { entry.Resume(); });
}

void SoundManager::StopAllMusics() {
    forEach(GameSoundType::Music, [](GameSounds& entry) { entry.Stop(); });
}

void SoundManager::PauseSound(int id) {
    if (GameSounds* entry = find(GameSoundType::Sound, id, "PauseSound")) {
        entry->Pause();
    }
}

void SoundManager::ResumeSound(int id) {
    if (GameSounds* entry = find(GameSoundType::Sound, id, "ResumeSound")) {
        entry->Resume();
    }
}

void SoundManager::StopSound(int id) {
    if (GameSounds* entry = find(GameSoundType::Sound, id, "StopSound")) {
        entry->Stop();
    }
}

void SoundManager::PauseAllSounds() {
    forEach(GameSoundType::Sound, [](GameSounds& entry) { entry.Pause(); });
}

void SoundManager::ResumeAllSounds() {
    forEach(GameSoundType::Sound, [](GameSounds& entry) { entry.Resume(); });
}

void SoundManager::StopAllSounds() {
    forEach(GameSoundType::Sound, [](GameSounds& entry) { entry.Stop(); });
}

// Unlike GetGameSound, this asks without logging when the id is absent.
bool SoundManager::HasGameSound(int id, GameSoundType type) const {
    return (type == GameSoundType::Music ? music : sounds).entries.contains(id);
}

GameSounds* SoundManager::GetGameSound(int id, GameSoundType type) {
    return find(type, id, "GetGameSound");
}

// An unknown id gives 0, the same answer as a silent entry; HasGameSound tells them apart.
float SoundManager::GetVolume(int id, GameSoundType type) {
    const GameSounds* entry = find(type, id, "GetVolume");
    return entry ? entry->Volume() : 0.0f;
}

void SoundManager::SetVolume(float volume, int id, GameSoundType type) {
    if (GameSounds* entry = find(type, id, "SetVolume")) {
        entry->SetVolume(volume);
    }
}

// An unknown id, or an entry whose source is gone, also counts as paused.
bool SoundManager::IsPaused(int id, GameSoundType type) {
    const GameSounds* entry = find(type, id, "IsPaused");
    const Platform::AudioSource* source = entry ? entry->Source() : nullptr;
    return source == nullptr || !source->isPlaying();
}

void SoundManager::LightVibrate() {
    if (_vibrate) {
        Platform::Haptics::current().lightImpact();
    }
}

void SoundManager::HeavyVibrate() {
    if (_vibrate) {
        Platform::Haptics::current().heavyImpact();
    }
}

// The id must be in the map, as the lookup result is used unchecked. The source is reached through
// the entry, so it is destroyed before the entry is erased; the host object itself is left alone.
void SoundManager::DeleteGameSound(SoundMap& map, int id) {
    const auto found = map.entries.find(id);
    if (Platform::AudioSource* source = found->second.Source()) {
        source->object().world().destroy(*source);
    }
    // A pair left behind would make the next registration of that clip and host look up an erased
    // id, and at() would throw.
    std::erase_if(map.ids, [id](const auto& pair) { return pair.second == id; });
    map.entries.erase(found);
}

void SoundManager::OnNewSceneLoad(const std::string& /*previousScene*/, Platform::Scene& /*scene*/) {
    for (SoundMap* map : {&music, &sounds}) {
        std::vector<int> ids; // the map changes while it is walked
        for (const auto& [id, entry] : map->entries) {
            ids.push_back(id);
        }
        for (const int id : ids) {
            // Sound effects are registered as not persistent, so this clears all of them and keeps
            // just the persistent music.
            if (!map->entries.at(id).Persist()) {
                DeleteGameSound(*map, id);
            }
        }
    }
}

} // namespace GameHelper::Sound
