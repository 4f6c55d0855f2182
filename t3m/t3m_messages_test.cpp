// Every message's code page 932 bytes are its UTF-8 text as the system's own
// converter turns it into code page 932.
#include "t3m/t3m_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/console_text.h"

namespace {

// The expected bytes come from ToCp932, not from a stored table. A message passes only if its
// cp932 bytes are exactly what the converter makes of its utf8 text.
TEST(T3mMessagesTest, EveryMessageIsItsUtf8TextInCodePage932) {
  using namespace t3m_msg;
  // The list follows the header's order, so a missing constant is easy to spot against it.
  const Message kMessages[] = {
      kUsage,
      kOpenFailed,
      kReadFailed,
      kBadMagic,
      kHeaderTruncated,
      kBadVersion,
      kNegativeVertexCount,
      kNegativeConnCount,
      kConnCountNotTriangles,
      kVerticesTruncated,
      kConnsTruncated,
      kTrailingBytes,
      kNonFiniteValue,
      kIndexOutOfRange,
      kInfoModel,
      kInfoVertices,
      kInfoConns,
      kInfoBounds,
      kInfoNoBounds,
      kInfoArea,
      kInfoZeroArea,
      kInfoClosed,
      kInfoOpen,
      kInfoNoSurface,
      kInfoVolume,
      kInfoDrawnUpwards,
      kInfoDrawnDownwards,
      kUnknownFormat,
      kNothingToWrite,
      kBuildFailed,
      kBadUpAxis,
      kWriteFailed,
      kExported,
      kBadSize,
      kNotPng,
      kRendered,
      kProblemNotClosed,
      kProblemNonManifold,
      kProblemZeroVolume,
      kWarning,
  };
  for (const Message& message : kMessages) {
    // Streaming the UTF-8 text names the failing message in the test's output.
    EXPECT_EQ(std::string(message.cp932), ToCp932(message.utf8))
        << message.utf8;
  }
}

}  // namespace
