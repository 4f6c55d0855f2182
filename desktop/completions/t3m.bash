# Bash completion for t3m: its commands, each command's options, and the
# files of the type each argument takes.

# Whether WORD is an option of the command whose letters are LETTERS: "/" or
# "-", one of them or "h" in either case, and ":value" or nothing; or
# --help, --version. Every other word, an absolute path or "/x" included, is
# a path, as t3m reads it.
_t3m_is_option() {
  local letter=${1:1:1}
  [[ $1 == --help || $1 == --version ]] && return
  [[ $1 == [/-]? || $1 == [/-]?:* ]] && [[ $letter == [A-Za-z] ]] &&
    [[ h$2 == *"${letter,,}"* ]]
}

_t3m() {
  local cur prev words cword
  _init_completion -n : || return

  if ((cword == 1)); then
    COMPREPLY=($(compgen -W 'info export render vessel smooth --help --version' \
      -- "$cur"))
    return
  fi
  local command=${words[1],,} letters options='' types=''
  case $command in
    info) letters='' ;;
    export) letters='up' options='/u:y /u:z /p' ;;
    render) letters='sv' options='/s: /v:' ;;
    vessel) letters='wf' options='/w: /f:' ;;
    smooth) letters='n' options='/n:' ;;
    *) return ;;
  esac
  # After "--" every word is a path.
  local i args=0 ended=0
  for ((i = 2; i < cword; i++)); do
    if ((ended)) || ! _t3m_is_option "${words[i]}" "$letters"; then
      [[ $ended == 0 && ${words[i]} == -- ]] && ended=1 && continue
      args=$((args + 1))
    fi
  done

  case $command:$args in
    info:0 | export:0 | render:0) types='t3m' ;;
    export:1) types='@(stl|3mf|ply|obj|glb)' ;;
    render:1) types='png' ;;
    # An outer line or handles in, a plot out: all plots.
    vessel:[01] | smooth:[01]) types='txt' ;;
  esac

  # "/" begins an option and an absolute path alike: both are offered. Typed
  # with "-", the options are offered with "-".
  if ((!ended)) && [[ $cur == [/-]* ]]; then
    [[ $cur == -* ]] && options=${options//\//-}
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    [[ $COMPREPLY == *: ]] && compopt -o nospace
    __ltrim_colon_completions "$cur"
  fi
  if [[ -n $types && ($ended == 1 || $cur != -*) ]]; then
    _filedir "$types"
  fi
} &&
  complete -F _t3m t3m
