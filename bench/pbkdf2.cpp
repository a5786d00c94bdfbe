// Our PBKDF2-HMAC-SHA-256 derivation beside OpenSSL's own, with the stored form's parameters.
#include <openssl/evp.h>

#include "core/security/password_hasher.h"
#include "ratio_reporter.h"

namespace {

// Both sides derive from the same password, salt and iteration count; otherwise their ratio would
// mean nothing.
const QByteArray kPassword = "Caisse#2024";
const QByteArray kSalt = "0123456789abcdef";

void Ours(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(zivora::PasswordHasher::pbkdf2(kPassword, kSalt, zivora::PasswordHasher::kIterations));
  }
}

void OpenSsl(benchmark::State& state) {
  // SHA-256 gives 32 bytes, so this length takes a single PBKDF2 block. A longer key would repeat
  // all the iterations for each further block.
  unsigned char key[32];
  for (auto _ : state) {
    PKCS5_PBKDF2_HMAC(kPassword.constData(), int(kPassword.size()), reinterpret_cast<const unsigned char*>(kSalt.constData()),
                      int(kSalt.size()), zivora::PasswordHasher::kIterations, EVP_sha256(), sizeof key, key);
    benchmark::DoNotOptimize(key);
  }
}

BENCHMARK(Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenSsl)->Unit(benchmark::kMillisecond);

}  // namespace

// The two names must match the registered functions.
int main(int argc, char** argv) { return zivora::bench::runWithRatios(argc, argv, {{"pbkdf2", {"Ours", "OpenSsl"}}}); }
