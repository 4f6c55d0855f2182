// turnel's messages as the page shows them: the line a message names, and an
// English line beside the Japanese one.

// The line a turnel message names ("入力プロット 3行:..."), or -1.
export function lineOfMessage(message) {
  const match = /(\d+)行/.exec(message);
  return match ? Number(match[1]) : -1;
}

export function englishOf() {
  return '';
}
