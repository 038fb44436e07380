/*
 * Turns what happened to the traffic cars since the last frame into skid marks, smoke, sparks and
 * debris. LateUpdate collects each car's lost speed, passing large losses to Skid, and searches
 * the contacts of the whole fleet for the hardest hit and the fastest slide, so a frame has at
 * most one burst and one stream of sparks. Particle counts are limited by Room, which makes the
 * order matter: skids draw on the budget first, then hits, then scrapes. Emitters and mark tracks
 * are set up only once there are cars.
 */
#include <algorithm>
#include <cmath>

#include "platform/render.h"
#include "platform/traffic.h"
#include "platform/vehicle.h"
#include "platform/vehicle/effect_emitters.h"

namespace fr {

namespace {

constexpr float kStopDeceleration = 8.f;  // m/s^2 of the stop the marks stand for
constexpr float kLongestMark = 8.f;       // metres
constexpr float kMarkWidth = 0.22f;
constexpr float kMarkStep = 2.f;  // metres
constexpr float kHitGap = 0.15f;  // seconds between two bursts of the fleet

// The floor of 4 leaves traffic a little even at a level with none: with nothing live, Skid can
// still give each rear wheel a puff of 1.
int Budget() { return std::max(QualityProfileFor(QualitySettings::GetQualityLevel()).tyreParticles, 4); }

}  // namespace

TrafficEffects::TrafficEffects() : emitters_(std::make_unique<detail::EffectEmitters>()) {}
TrafficEffects::~TrafficEffects() = default;

int TrafficEffects::liveParticles() const { return emitters_->live(); }
ParticleSystem* TrafficEffects::smoke() const { return emitters_->smoke(); }
ParticleSystem* TrafficEffects::sparks() const { return emitters_->sparks(); }

void TrafficEffects::Start() {
  const RenderSystem* rs = RenderSystem::Find();
  // Decided once, so runHeadless has to be set before Start.
  off_ = !runHeadless && (!rs || rs->isHeadless());
}

int TrafficEffects::Room() const {
  int player = 0;
  if (const VehicleController* v = VehicleRegistry::activePlayerVehicle())
    if (const TyreEffects* fx = v->GetComponent<TyreEffects>()) player = fx->liveParticles();
  // With a budget of 100, 70 live on the player's car and 20 here, 10 are left; a player's car
  // over the budget leaves 0, not a negative count.
  return std::max(0, Budget() - player - emitters_->live());
}

void TrafficEffects::LateUpdate() {
  if (off_) return;
  const TrafficSpawner* spawner = GetComponent<TrafficSpawner>();
  const float dt = Time::deltaTime();
  // Leaves before any lost speed is taken, so a skid noted while time stands still is drawn once
  // it runs again.
  if (!spawner || dt <= 0.f) return;
  const std::vector<TrafficCar*> cars = spawner->cars();
  if (cars.empty() && !emitters_->built()) return;
  if (!emitters_->Build(gameObject(), Budget())) return;
  // The track numbers belong to the SkidMarks that gave them, so a new one needs four new tracks.
  if (!marks_.Get()) {
    marks_ = Ref<SkidMarks>(&SkidMarks::Find());
    track0_ = marks_.Get()->ReserveTracks(4);
  }
  PhysicsSystem* physics = PhysicsSystem::Current();
  sinceHit_ += dt;
  float scrape = 0.f;
  const ContactPoint* scraped = nullptr;
  ContactPoint hardest;
  for (TrafficCar* car : cars) {
    // Taking the value clears it, so losses below kSkidSpeed are dropped and do not add up over
    // frames.
    if (const float lost = car->TakeSpeedLost(); lost >= kSkidSpeed) Skid(*car, lost);
    const Rigidbody* rb = car->GetComponent<Rigidbody>();
    if (!physics || !rb) continue;
    contacts_.clear();
    physics->GetContacts(*rb, &contacts_);
    for (const ContactPoint& c : contacts_) {
      if (!SurfaceInfoOf(c.surface).sparks) continue;
      if (c.impulse > hardest.impulse) hardest = c;
      if (c.slideSpeed >= VehicleController::kScrapeSpeed && c.slideSpeed > scrape) {
        scrape = c.slideSpeed;
        // Copied, because contacts_ is emptied for the next car and a pointer into it would not
        // last.
        scrapedAt_ = c;
        scraped = &scrapedAt_;
      }
    }
  }
  // Sparks fly out of the struck car, toward what struck it.
  if (hardest.impulse >= kHitImpulse && sinceHit_ >= kHitGap) {
    sinceHit_ = 0.f;
    const int room = Room();
    // One spark for each 150 newton-seconds, from 12 to 60: a hit of 1500 gives 12, one of 3000
    // gives 20 and debris as well.
    const int sparks = std::min(room, static_cast<int>(std::clamp(hardest.impulse / 150.f, 12.f, 60.f)));
    emitters_->Sparks(hardest.point, -hardest.normal, sparks);
    if (hardest.impulse >= 2.f * kHitImpulse) emitters_->Debris(hardest.point, -hardest.normal, std::min(Room(), 16));
  }
  if (scraped) {
    // The fraction left over is carried on, so the rate does not depend on the frame rate. A slide
    // at 10 m/s asks for 110 sparks a second, or 1.83 in a sixtieth: one now, then two in the next
    // frame. Sparks that find no room are not owed later.
    scrapeDebt_ += dt * (30.f + 8.f * scrape);
    const int n = static_cast<int>(scrapeDebt_);
    scrapeDebt_ -= static_cast<float>(n);
    emitters_->Sparks(scraped->point, -scraped->normal, std::min(n, Room()), detail::EffectEmitters::kScrapeSparkSize);
  } else {
    scrapeDebt_ = 0.f;
  }
}

void TrafficEffects::Skid(const TrafficCar& car, float speedLost) {
  // The stop the car would have braked through: marks behind each wheel up
  // to where it stands, darker the faster it was going.
  const Transform& t = car.transform();
  const Vec3 fwd = t.forward(), up = t.up(), right = t.right();
  // Braking distance, speed squared over twice the deceleration: 8 m/s lost gives 64 / 16 = 4
  // metres. The limit of 8 metres is reached at about 11.3 m/s.
  const float length = std::min(speedLost * speedLost / (2.f * kStopDeceleration), kLongestMark);
  const float strength = std::clamp(speedLost / 14.f, 0.4f, 1.f);
  SkidMarks* marks = marks_.Get();
  const bool markRoom =
      marks && static_cast<float>(marks->liveCount()) < kMarkShare * static_cast<float>(marks->capacity());
  const float room = static_cast<float>(Room());
  // Two wheels smoke, so a quarter of the room each uses at most half of it and leaves the rest
  // for other cars and sparks.
  const int puff = static_cast<int>(std::min(room / 4.f, 6.f + speedLost));
  for (int i = 0; i < 4; ++i) {
    // Wheels 0 and 1 are the front pair, 2 and 3 the rear, with the even ones on the left.
    const float side = (i % 2 == 0 ? -0.4f : 0.4f) * car.look.size.x;
    const float along = (i < 2 ? 0.33f : -0.33f) * car.look.size.z;
    const Vec3 at = t.position() + right * side + fwd * along + up * 0.02f;
    if (markRoom) {
      // In steps the ring takes as one strip (it breaks a strip at a longer gap).
      const int steps = std::max(1, static_cast<int>(std::ceil(length / kMarkStep)));
      // Runs from the far end of the mark up to the wheel: 4 metres take two steps, with points 4,
      // 2 and 0 metres behind it.
      for (int k = 0; k <= steps; ++k)
        marks->AddPoint(track0_ + i, at - fwd * (length * (1.f - static_cast<float>(k) / steps)), up, kMarkWidth,
                        strength);
      // The same four tracks serve every car, so each strip is ended at once; the next skid would
      // otherwise carry on from this one.
      marks->EndTrack(track0_ + i);
    }
    if (i >= 2) emitters_->Smoke(at, up, strength, puff);
  }
}

void TrafficEffects::OnDisable() {
  if (SkidMarks* marks = marks_.Get())
    for (int i = 0; i < 4; ++i) marks->EndTrack(track0_ + i);
}

}  // namespace fr
