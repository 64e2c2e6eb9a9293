#include "sound/SoundOutput.h"

namespace comptelot::sound {

namespace {
class SilentOutput final : public SoundOutput {
public:
    void play(const QString&, const QString&) override {}
};
} // namespace

std::unique_ptr<SoundOutput> createOutput() {
    return std::make_unique<SilentOutput>();
}

} // namespace comptelot::sound
