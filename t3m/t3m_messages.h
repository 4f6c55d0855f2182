// The message catalogue of t3m: every text it prints, in code page 932.
#ifndef TURNEL_T3M_T3M_MESSAGES_H_
#define TURNEL_T3M_T3M_MESSAGES_H_

#include "base/messages.h"

namespace t3m_msg {

// Each message holds its text twice: as UTF-8 in utf8 and as code page 932 bytes in cp932. The
// test in t3m_messages_test.cpp checks that both forms agree for each constant it lists.
extern const Message kUsage;
// The list in that test names every constant here by hand. A message added here and not there goes
// unchecked.
extern const Message kOpenFailed;
extern const Message kReadFailed;
extern const Message kBadMagic;
extern const Message kHeaderTruncated;
extern const Message kBadVersion;
extern const Message kNegativeVertexCount;
extern const Message kNegativeConnCount;
extern const Message kConnCountNotTriangles;
extern const Message kVerticesTruncated;
extern const Message kConnsTruncated;
extern const Message kTrailingBytes;
extern const Message kNonFiniteValue;
extern const Message kIndexOutOfRange;
extern const Message kInfoModel;
extern const Message kInfoVertices;
extern const Message kInfoConns;
extern const Message kInfoBounds;
extern const Message kInfoNoBounds;
extern const Message kInfoArea;
extern const Message kInfoZeroArea;
extern const Message kInfoClosed;
extern const Message kInfoOpen;
extern const Message kInfoNoSurface;
extern const Message kInfoVolume;
extern const Message kInfoDrawnUpwards;
extern const Message kInfoDrawnDownwards;
extern const Message kUnknownFormat;
extern const Message kNothingToWrite;
extern const Message kBuildFailed;
extern const Message kBadUpAxis;
extern const Message kWriteFailed;
extern const Message kExported;
extern const Message kBadSize;
extern const Message kNotPng;
extern const Message kRendered;
// The three kProblem messages and kWarning are declared next to each other, after the export and
// render messages.
extern const Message kProblemNotClosed;
extern const Message kProblemNonManifold;
extern const Message kProblemZeroVolume;
extern const Message kWarning;

}  // namespace t3m_msg

#endif  // TURNEL_T3M_T3M_MESSAGES_H_
