// Replays seed corpora through one fuzz harness without libFuzzer, so that every build, with
// any compiler, runs them:
//   replay_<harness> PATH...
// Every file named, and every file in every folder named, goes once to the harness's
// LLVMFuzzerTestOneInput, in name order, in a buffer of exactly its size (as libFuzzer gives
// it, so that a sanitizer sees a read past the end). A harness reports a broken property by
// aborting; a path that is missing or a folder without files fails here, so that a corpus
// that moved is not taken for one that passes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// The files of `path`: itself when it is a file, else the regular files in it, sorted.
std::vector<fs::path> InputsOf(const fs::path& path) {
  std::error_code error;
  if (fs::is_regular_file(path, error)) {
    return {path};
  }
  std::vector<fs::path> inputs;
  for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
    if (entry.is_regular_file(error)) {
      inputs.push_back(entry.path());
    }
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

bool Replay(const fs::path& input) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(input, error);
  std::ifstream file(input, std::ios::binary);
  const auto copy = std::make_unique<std::uint8_t[]>(error ? 0 : size);
  if (error ||
      !file.read(reinterpret_cast<char*>(copy.get()), static_cast<std::streamsize>(size))) {
    std::fprintf(stderr, "cannot read %s\n", input.c_str());
    return false;
  }
  // Named before it runs: when the harness aborts, the last name printed is the input.
  std::printf("%s (%zu bytes)\n", input.c_str(), static_cast<std::size_t>(size));
  std::fflush(stdout);
  LLVMFuzzerTestOneInput(copy.get(), static_cast<std::size_t>(size));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PATH...\n", argv[0]);
    return 2;
  }
  std::size_t replayed = 0;
  for (int i = 1; i < argc; ++i) {
    const std::vector<fs::path> inputs = InputsOf(argv[i]);
    if (inputs.empty()) {
      std::fprintf(stderr, "no inputs in %s\n", argv[i]);
      return 1;
    }
    for (const fs::path& input : inputs) {
      if (!Replay(input)) {
        return 1;
      }
      ++replayed;
    }
  }
  std::printf("%zu inputs replayed, every property held\n", replayed);
  return 0;
}
