# bash completion for brivox-asm: options, their values, and files.
_brivox_asm() {
    local cur prev words cword
    _init_completion || return

    case $prev in
        -m | --machine)
            # The machines as the program's own help lists them ("torvik, pelvo, kostil ou virlo").
            local maquinas
            maquinas=$("$1" --help 2> /dev/null | sed -n 's/.*máquina alvo: //p' | sed 's/,//g; s/ ou / /')
            COMPREPLY=($(compgen -W "$maquinas" -- "$cur"))
            return
            ;;
        --memory-map)
            COMPREPLY=($(compgen -W 'hex dec' -- "$cur"))
            return
            ;;
        --format)
            COMPREPLY=($(compgen -W 'text gcc json csv' -- "$cur"))
            return
            ;;
        --output-dir)
            _filedir -d
            return
            ;;
        --compare)
            _filedir mem
            return
            ;;
        -j | --jobs)
            COMPREPLY=($(compgen -W "$(seq 1 "$(nproc 2> /dev/null || echo 4)")" -- "$cur"))
            return
            ;;
        -o | --output)
            _filedir
            return
            ;;
        --explica)
            # The codes as the program's own list gives them, in either letter case.
            COMPREPLY=($(compgen -W "$("$1" --explica 2> /dev/null | cut -d ' ' -f 1)" -- "${cur^^}"))
            return
            ;;
        --listing)
            # Its file only after '=': the next word is a source.
            ;;
        -h | --help | --version)
            return
            ;;
    esac

    if [[ $cur == --listing=* ]]; then
        cur=${cur#--listing=}
        _filedir
        return
    fi
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '-h --help --version -m --machine -o --output --output-dir --memory-map
            --format --compare -j --jobs --listing --listing= -q --quiet --no-output --explica' -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi
    _filedir
} &&
    complete -F _brivox_asm brivox-asm
