#include "engine/effect/particle_effect.h"

#include "engine/base/utility.h"
#include "engine/surface/surface.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

namespace engine {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

// The one-step approximation of 1 / sqrt(l).
float ApproximateInverseSqrt(float l) {
  int32_t i = std::bit_cast<int32_t>(l);
  float r = std::bit_cast<float>(0x5F3759DF - (i >> 1));
  return r * (1.5f - l * r * r * 0.4999f);
}

// A colour component 0..1 as a byte, truncated; out-of-range values (a
// fade that overshot within one step) are held at the ends.
uint32_t ComponentByte(float value) {
  float scaled = value * 255.0f;
  if (!(scaled > 0.0f)) return 0;
  if (scaled >= 255.0f) return 255;
  return static_cast<uint32_t>(scaled);
}

}  // namespace

ParticleEffect::ParticleEffect(ISurface* surface, const void* settings, uint32_t size, const SceneImageSource& image,
                               int32_t hot_x, int32_t hot_y)
    : surface_(surface), image_(image), hotX_(hot_x), hotY_(hot_y) {
  std::memset(particles_, 0, sizeof particles_);
  std::memcpy(&settings_, settings, std::min<uint32_t>(size, sizeof settings_));
}

ParticleEffect::~ParticleEffect() = default;

void ParticleEffect::InvalidateParticle(const Particle& particle) {
  RECT area = RectFromSize(particle.screenX, particle.screenY, particle.image.width, particle.image.height);
  surface_->InvalidateRect(&area, nullptr);
}

void ParticleEffect::RemoveParticle(int32_t index) { particles_[index] = particles_[--liveCount_]; }

int32_t ParticleEffect::Stop(BOOL kill) {
  age_ = kEffectStopped;
  if (!kill) return 0;
  for (int32_t i = 0; i < liveCount_; ++i) InvalidateParticle(particles_[i]);
  int32_t removed = liveCount_;
  liveCount_ = 0;
  return removed;
}

void ParticleEffect::MoveTo(float x, float y, BOOL move_particles) {
  if (move_particles) {
    float dx = x - x_, dy = y - y_;
    for (int32_t i = 0; i < liveCount_; ++i) {
      particles_[i].x += dx;
      particles_[i].y += dy;
    }
    previousX_ += dx;
    previousY_ += dy;
  } else if (age_ == kEffectStopped) {
    previousX_ = x;
    previousY_ = y;
  } else {
    previousX_ = x_;
    previousY_ = y_;
  }
  x_ = x;
  y_ = y;
}

void ParticleEffect::Fire() { age_ = settings_.lifetime == kEffectEndless ? kEffectEndless : 0.0f; }

void ParticleEffect::FireAt(float x, float y) {
  Stop(FALSE);
  MoveTo(x, y, FALSE);
  Fire();
}

void ParticleEffect::Update(float seconds) {
  if (age_ >= 0) {
    age_ += seconds;
    if (age_ >= settings_.lifetime) age_ = kEffectStopped;
  }
  for (int32_t i = 0; i < liveCount_;) {
    Particle& p = particles_[i];
    InvalidateParticle(p);
    p.age += seconds;
    if (p.age >= p.life) {
      RemoveParticle(i);
      continue;
    }
    float dx = p.x - x_, dy = p.y - y_;
    float scale = ApproximateInverseSqrt(dx * dx + dy * dy);
    float nx = dx * scale, ny = dy * scale;
    p.velocityX += seconds * (p.radial * nx - p.tangential * ny);
    p.velocityY += seconds * (p.radial * ny + p.tangential * nx) + seconds * p.gravity;
    p.x += p.velocityX;
    p.y += p.velocityY;
    for (int c = 0; c < 4; ++c) p.color[c] += seconds * p.colorChange[c];
    p.screenX = static_cast<int32_t>(p.x) - hotX_;
    p.screenY = static_cast<int32_t>(p.y) - hotY_;
    ++i;
  }
  if (age_ != kEffectStopped) {
    float wanted = seconds * static_cast<float>(settings_.emission) + emissionResidue_;
    int32_t count = static_cast<int32_t>(wanted);
    emissionResidue_ = wanted - static_cast<float>(count);
    for (int32_t n = 0; n < count && liveCount_ < kMaxParticles; ++n) Emit();
  }
  previousX_ = x_;
  previousY_ = y_;
}

void ParticleEffect::Emit() {
  const ParticleSettings& s = settings_;
  Particle& p = particles_[liveCount_++];
  std::memset(&p, 0, sizeof p);
  // The draws keep this order, so one seed gives the same particles.
  p.life = RandomRange(s.lifeMin, s.lifeMax);
  float along = RandomRange(0.0f, 1.0f);
  p.x = previousX_ + along * (x_ - previousX_);
  p.y = previousY_ + along * (y_ - previousY_);
  p.x += RandomRange(-2.0f, 2.0f);
  p.y += RandomRange(-2.0f, 2.0f);
  float angle = RandomRange(0.0f, s.spread) + s.direction - kHalfPi - s.spread / 2;
  if (s.relative) angle += std::atan2(previousY_ - y_, previousX_ - x_) + kHalfPi;
  float speed = RandomRange(s.speedMin, s.speedMax);
  p.velocityX = speed * std::cos(angle);
  p.velocityY = speed * std::sin(angle);
  p.gravity = RandomRange(s.gravityMin, s.gravityMax);
  p.radial = RandomRange(s.radialMin, s.radialMax);
  p.tangential = RandomRange(s.tangentialMin, s.tangentialMax);
  const float start_alpha = s.startColor[3];
  p.color[3] = RandomRange(start_alpha, start_alpha + (s.endColor[3] - start_alpha) * s.alphaVariation);
  for (int c = 0; c < 3; ++c)
    p.color[c] = RandomRange(s.startColor[c], s.startColor[c] + (s.endColor[c] - s.startColor[c]) * s.colorVariation);
  // A particle without life is removed at the next update; it changes nothing.
  for (int c = 0; c < 4; ++c) p.colorChange[c] = p.life > 0 ? (s.endColor[c] - p.color[c]) / p.life : 0.0f;
  p.image = image_;
  p.screenX = static_cast<int32_t>(p.x) - hotX_;
  p.screenY = static_cast<int32_t>(p.y) - hotY_;
}

uint32_t ParticleEffect::Render() {
  uint32_t old_mode = surface_->SetBlendMode(blendMode_);
  const int32_t width = surface_->GetWidth(), height = surface_->GetHeight();
  for (int32_t i = 0; i < liveCount_;) {
    Particle& p = particles_[i];
    if (p.screenX < -p.image.width || p.screenY < -p.image.height || p.screenX > width || p.screenY > height) {
      RemoveParticle(i);
      continue;
    }
    uint32_t color = 0;
    if (settings_.tint) {
      color = ComponentByte(p.color[3]) << 24 | ComponentByte(p.color[0]) << 16 | ComponentByte(p.color[1]) << 8 |
              ComponentByte(p.color[2]);
    } else {
      p.image.opacity = static_cast<uint8_t>(ComponentByte(p.color[3]));
    }
    InvalidateParticle(p);
    surface_->DrawImage(nullptr, p.screenX, p.screenY, 0, 0, color, 0, &p.image);
    ++i;
  }
  return surface_->SetBlendMode(old_mode);
}

ParticleSettings* ParticleEffect::GetSettings() { return &settings_; }
int32_t ParticleEffect::GetParticleCount() { return liveCount_; }
float ParticleEffect::GetAge() { return age_; }
uint8_t ParticleEffect::GetBlendMode() { return blendMode_; }
uintptr_t ParticleEffect::GetUserWord() { return userWord_; }

uint8_t ParticleEffect::SetBlendMode(uint8_t mode) {
  uint8_t old = blendMode_;
  blendMode_ = mode;
  return old;
}

uintptr_t ParticleEffect::SetUserWord(uintptr_t word) {
  uintptr_t old = userWord_;
  userWord_ = word;
  return old;
}

}  // namespace engine
