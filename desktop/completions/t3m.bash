# Bash completion for t3m: its commands, each command's options, and the
# files of the type each argument takes.

# An option is "/" or "-", one letter, and ":value" or nothing; every other
# word, an absolute path included, is an argument.
_t3m_is_option() {
  [[ $1 == [/-][A-Za-z] || $1 == [/-][A-Za-z]:* || $1 == --* ]]
}

_t3m() {
  local cur prev words cword
  _init_completion -n : || return

  if ((cword == 1)); then
    COMPREPLY=($(compgen -W 'info export render --help --version' -- "$cur"))
    return
  fi
  local command=${words[1]} i args=0
  for ((i = 2; i < cword; i++)); do
    _t3m_is_option "${words[i]}" || args=$((args + 1))
  done

  local options='' types=''
  case $command in
    info) ((args == 0)) && types='t3m' ;;
    export)
      options='/u:y /u:z /p'
      case $args in 0) types='t3m' ;; 1) types='@(stl|3mf|ply|obj|glb)' ;; esac
      ;;
    render)
      options='/s: /v:'
      case $args in 0) types='t3m' ;; 1) types='png' ;; esac
      ;;
    *) return ;;
  esac

  # "/" begins an option and an absolute path alike: both are offered.
  if [[ $cur == [/-]* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    [[ $COMPREPLY == */s: || $COMPREPLY == */v: ]] && compopt -o nospace
    __ltrim_colon_completions "$cur"
  fi
  if [[ -n $types && $cur != -* ]]; then
    _filedir "$types"
  fi
} &&
  complete -F _t3m t3m
