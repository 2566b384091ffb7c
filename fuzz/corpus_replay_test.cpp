// SPDX-License-Identifier: MIT
// Replays every committed corpus input through the fuzz program, so the
// cases it holds stay checked by the ordinary build, without clang. A
// difference aborts the test with the account of the failing program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "differential_program.hpp"

namespace {

std::vector<std::string> corpus_files() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(LEXIWEFT_FUZZ_CORPUS)) {
    if (entry.is_regular_file()) {
      files.push_back(entry.path().filename().string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string test_name(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  std::replace_if(
      name.begin(), name.end(),
      [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
  return name;
}

class CorpusReplay : public testing::TestWithParam<std::string> {};

TEST_P(CorpusReplay, AgreesWithTheReferenceModel) {
  const std::filesystem::path path = std::filesystem::path(LEXIWEFT_FUZZ_CORPUS) / GetParam();
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << path;
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
  std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
  EXPECT_TRUE(fuzz::run_program(input.data(), input.size()))
      << "the seed ends inside an operation: it was written for another table";
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusReplay, testing::ValuesIn(corpus_files()), test_name);

}  // namespace
