// Particle effects: an emitter that throws out up to 500 copies of one
// image, which fly, accelerate, change colour and fade, drawn as image
// commands of a surface.
#pragma once

#include "engine/surface/scene.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

class ISurface;

// Copied from the caller at creation (120 bytes). Angles in radians, times
// in seconds, colour components 0 to 1.
struct ParticleSettings {
  uint8_t unused[16];
  int32_t emission;  // particles per second
  float lifetime;    // of the emitter; -1 endless
  float lifeMin, lifeMax;
  float direction;
  float spread;
  int32_t relative;  // adds the emitter's direction of movement
  float speedMin, speedMax;  // pixels per update step
  float gravityMin, gravityMax;
  float radialMin, radialMax;
  float tangentialMin, tangentialMax;
  float startColor[4];  // red, green, blue, alpha
  float endColor[4];
  float alphaVariation;
  float colorVariation;
  int32_t tint;  // non-zero: drawn tinted with its colour; zero: its alpha is the opacity
};
static_assert(sizeof(ParticleSettings) == 120);

struct Particle {
  SceneImageSource image;
  int32_t screenX, screenY;  // position truncated, less the hot spot
  float x, y;
  float velocityX, velocityY;
  float gravity, radial, tangential;
  float color[4];        // red, green, blue, alpha
  float colorChange[4];  // per second
  float age, life;
};

inline constexpr float kEffectStopped = -2.0f;
inline constexpr float kEffectEndless = -1.0f;

class ParticleEffect {
 public:
  static constexpr int32_t kMaxParticles = 500;

  // Made by ISurface::CreateEffect; a settings size above 120 is cut to 120.
  ParticleEffect(ISurface* surface, const void* settings, uint32_t size, const SceneImageSource& image, int32_t hot_x,
                 int32_t hot_y);
  ParticleEffect(const ParticleEffect&) = delete;
  ParticleEffect& operator=(const ParticleEffect&) = delete;

  virtual ~ParticleEffect();
  // Ends emission; with `kill` the live particles go too: their number.
  virtual int32_t Stop(BOOL kill);
  virtual void MoveTo(float x, float y, BOOL move_particles);
  virtual void Fire();
  virtual void FireAt(float x, float y);
  virtual void Update(float seconds);
  // Records every live particle on the surface; the result of restoring the
  // surface's blend mode.
  virtual uint32_t Render();
  virtual ParticleSettings* GetSettings();
  virtual int32_t GetParticleCount();
  virtual float GetAge();
  virtual uint8_t GetBlendMode();
  virtual uintptr_t GetUserWord();
  virtual uint8_t SetBlendMode(uint8_t mode);
  virtual uintptr_t SetUserWord(uintptr_t word);

  // The live particles, the first GetParticleCount() records.
  const Particle* particles() const { return particles_; }

 private:
  void InvalidateParticle(const Particle& particle);
  // Copies the last live particle into `index`.
  void RemoveParticle(int32_t index);
  void Emit();

  ISurface* surface_;
  SceneImageSource image_;
  uintptr_t userWord_ = 0;
  int32_t hotX_, hotY_;
  ParticleSettings settings_{};
  uint8_t blendMode_ = 1;
  float previousX_ = 0, previousY_ = 0, x_ = 0, y_ = 0;
  Particle particles_[kMaxParticles];
  int32_t liveCount_ = 0;
  float emissionResidue_ = 0;
  float age_ = kEffectStopped;
};

}  // namespace engine
