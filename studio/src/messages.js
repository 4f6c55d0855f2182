// turnel's and t3m's messages as the page shows them: the line a message
// names, and the English line beside the Japanese one, both from the one
// table of messages the programs are built from.
import table from 'turnel-messages';

// A printf field of the table's texts: %d, %lld, %s, %.4s, %g, %.2f, or %%.
const FIELD = /%(%|[-+ #0]*\d*(?:\.\d+)?(?:ll|l)?[dixsfgc])/g;

const patterns = table.map((entry) => {
  let source = '';
  let last = 0;
  for (const match of entry.ja.matchAll(FIELD)) {
    source += escape(entry.ja.slice(last, match.index));
    const field = match[1];
    source += field === '%' ? '%' : /[dix]$/.test(field) ? '(-?\\d+)' : /s$/.test(field)
      ? '([\\s\\S]*?)' : '([^\\s,)]+)';
    last = match.index + match[0].length;
  }
  source += escape(entry.ja.slice(last));
  return { entry, pattern: new RegExp(`^${source}$`) };
});

function escape(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

// The English line of a printed message, its fields filled in as printed;
// '' for a text that is no catalogue message.
export function englishOf(printed, program = 'turnel') {
  const text = printed.endsWith('\n') ? printed : `${printed}\n`;
  // A message that ends no line ("警告: ") stands before another.
  for (const { entry } of patterns) {
    if (entry.program === program && !entry.ja.endsWith('\n') && !entry.ja.includes('%') &&
        text.startsWith(entry.ja)) {
      const rest = englishOf(text.slice(entry.ja.length), program);
      if (rest) return entry.en + rest;
    }
  }
  for (const { entry, pattern } of patterns) {
    if (entry.program !== program) continue;
    const match = pattern.exec(text);
    if (!match) continue;
    let value = 1;
    return entry.en.replace(FIELD, (whole, field) => (field === '%' ? '%' : match[value++]))
      .replace(/\n$/, '');
  }
  return '';
}

// The line a turnel message names ("入力プロット 3行:..."), or -1.
export function lineOfMessage(message) {
  const match = /(\d+)行/.exec(message);
  return match ? Number(match[1]) : -1;
}
