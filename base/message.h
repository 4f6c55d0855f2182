// One message of a catalogue, in the forms the programs and the studio page
// show it.
#ifndef TURNEL_BASE_MESSAGE_H_
#define TURNEL_BASE_MESSAGE_H_

// A catalogue message: its code page 932 bytes, which the programs print, the
// same text in UTF-8, which they print instead on a terminal that shows
// UTF-8, and the English line that the studio page shows beside it. It reads
// as its code page 932 bytes wherever a text is wanted.
struct Message {
  const char* cp932;
  const char* utf8;
  const char* english;
  operator const char*() const { return cp932; }
};

#endif  // TURNEL_BASE_MESSAGE_H_
