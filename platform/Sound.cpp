#include "platform/Sound.h"

#include <QSoundEffect>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

namespace plat {

Sound::Sound(const QString& id, const QString& filePath) : id_(id), path_(filePath) {}
Sound::Sound(const QString& id, const QByteArray& wavData) : id_(id), data_(wavData) {}

Sound Sound::fromFile(const QString& id, const QString& filePath) { return Sound(id, filePath); }
Sound Sound::fromData(const QString& id, const QByteArray& wavData) { return Sound(id, wavData); }

Sound::Sound(Sound&&) noexcept = default;
Sound& Sound::operator=(Sound&&) noexcept = default;
Sound::~Sound() = default;

void Sound::Play() { sounds().play(*this); }

QSoundEffect* Sound::effect() {
  if (effect_) return effect_.get();
  QUrl source;
  if (!data_.isEmpty()) {
    // QSoundEffect reads from a URL only: the data is written out once, whole,
    // into a folder of its own that goes with the sound.
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/keldra-sound-XXXXXX"));
    const QString file = folder->filePath(QStringLiteral("sound.wav"));
    if (!folder->isValid() || !WriteFileWhole(file, data_)) return nullptr;
    source = QUrl::fromLocalFile(file);
    temp_ = std::move(folder);
  } else if (path_.startsWith(QLatin1Char(':'))) {
    source = QUrl(QStringLiteral("qrc") + path_);
  } else if (!path_.isEmpty()) {
    source = QUrl::fromLocalFile(path_);
  } else {
    return nullptr;
  }
  effect_ = std::make_unique<QSoundEffect>();
  effect_->setSource(source);
  return effect_.get();
}

namespace {

// Plays through QSoundEffect: loading and playing are asynchronous, so play()
// returns at once. Without an audio device QSoundEffect stays silent.
class RealSoundPlayer : public SoundPlayer {
 public:
  void play(Sound& sound) override {
    if (QSoundEffect* e = sound.effect()) e->play();
  }
};

}  // namespace

template <>
SoundPlayer& Service<SoundPlayer>::real() {
  static RealSoundPlayer player;
  return player;
}

}  // namespace plat
