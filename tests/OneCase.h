// One case of a fixture run inside another test, set up and torn down as
// GoogleTest does: a fixture's own test runs two of its cases one after
// the other, to show that nothing of the first reaches the second.
#pragma once

#include <gtest/gtest.h>

namespace lor::test {

template <class Fixture>
class OneCase : public Fixture {
 public:
  static void SetUpSuite() { Fixture::SetUpTestSuite(); }
  template <class Body>
  void Run(Body body) {
    this->SetUp();
    if (!::testing::Test::HasFatalFailure()) body();
    this->TearDown();
  }

 private:
  void TestBody() override {}
};

}  // namespace lor::test
