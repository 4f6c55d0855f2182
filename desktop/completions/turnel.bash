# Bash completion for turnel: its option /a:, the plot (.txt) and the model
# name (.t3m).

_turnel() {
  local cur prev words cword
  _init_completion -n : || return

  # turnel takes every word that begins with "/" or "-" for an option.
  if [[ $cur == [/-]* ]]; then
    COMPREPLY=($(compgen -W '/a:1 /a:2 /a:3 /a:4 /a:5 /a:6 /a:7 /a:8 /a:9 /a:10' \
      -- "$cur"))
    __ltrim_colon_completions "$cur"
    return
  fi
  local i args=0
  for ((i = 1; i < cword; i++)); do
    [[ ${words[i]} == [/-]* ]] || args=$((args + 1))
  done
  case $args in
    0) _filedir txt ;;
    1) _filedir t3m ;;
  esac
} &&
  complete -F _turnel turnel
