// Sounds: short WAV clips played without blocking.
//
// A plat::Sound is made once (by the resource catalogue) from a WAV file or
// from WAV data held in memory, under an id such as "Sound5". Play() hands it
// to the current sound player (plat::Service<plat::SoundPlayer>): the real
// player plays it through QSoundEffect, returns at once and stays silent
// where there is no audio device; the test double (plat::SoundRecorder in
// platform/ServiceDoubles.h) only records the id.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/Services.h"

class QSoundEffect;
class QTemporaryDir;

namespace plat {

class Sound {
 public:
  /// A sound read from the WAV file at `filePath` (a local path or a Qt
  /// resource path ":/...").
  Sound(const QString& id, const QString& filePath);
  /// A sound made of WAV data in memory (a RIFF/WAVE byte array).
  Sound(const QString& id, const QByteArray& wavData);
  // The same two, named (a plain string literal would fit both constructors).
  /// A sound read from the WAV file at `filePath` (a local path or a Qt
  /// resource path ":/...").
  static Sound fromFile(const QString& id, const QString& filePath);
  /// A sound made of WAV data in memory (a RIFF/WAVE byte array).
  static Sound fromData(const QString& id, const QByteArray& wavData);

  Sound(Sound&&) noexcept;
  Sound& operator=(Sound&&) noexcept;
  ~Sound();

  /// Plays the sound through the current sound player; never blocks.
  void Play();

  const QString& id() const { return id_; }

  // --- used by the real player ----------------------------------------------
  /// The sound effect, created on first use (so that a program run whose
  /// sounds only go to a recorder never touches the audio system). Returns
  /// null when the data cannot be made available.
  QSoundEffect* effect();

 private:
  QString id_;
  QString path_;      // file or resource path, or empty
  QByteArray data_;   // WAV data, or empty
  std::unique_ptr<QTemporaryDir> temp_;  // holds the WAV data written out for playing
  std::unique_ptr<QSoundEffect> effect_;
};

/// Plays sounds.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  /// Starts `sound` and returns at once.
  virtual void play(Sound& sound) = 0;
};
template <> SoundPlayer& Service<SoundPlayer>::real();
inline SoundPlayer& sounds() { return Service<SoundPlayer>::get(); }

}  // namespace plat
