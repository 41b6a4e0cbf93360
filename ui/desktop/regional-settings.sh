# Regional settings of packetsim's starters, sourced by ./run and by
# packetsim-launch (installed as share/packetsim/regional-settings.sh).
#
# The window's fields hold fractions with a decimal comma ("0,1") and its
# report is Russian, so the starters give the program Russian regional
# settings unless PACKETSIM_KEEP_LOCALE=1 asks to keep the user's own. The
# program follows whatever it is given: Qt reads LC_ALL, then LC_NUMERIC and
# LC_TIME, then LANG, which is why LC_ALL is set rather than LANG alone. Qt
# brings its own data for numbers and dates, so they are Russian even where
# the system has no generated ru_RU.UTF-8; only the C library needs that.

packetsim_russian_locale=ru_RU.UTF-8

# Whether the system has ru_RU.UTF-8 generated ("locale -a" lists it as
# ru_RU.utf8).
packetsim_has_russian_locale() {
    locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\{0,1\}8'
}

# Replaces the shell by the program with its arguments, with the regional
# settings chosen, and says on stderr, in one line, which ones they are and
# how to keep one's own.
packetsim_exec_with_regional_settings() {
    packetsim_own=${LC_ALL:-${LC_NUMERIC:-${LANG:-}}}
    case "${PACKETSIM_KEEP_LOCALE:-}" in
        "" | 0) ;;
        *)
            echo "packetsim: your own regional settings (${packetsim_own:-C}), as PACKETSIM_KEEP_LOCALE asks;" \
                "type fractions with their decimal separator" >&2
            exec "$@"
            ;;
    esac
    packetsim_note=
    if ! packetsim_has_russian_locale; then
        packetsim_note="; the system has no generated $packetsim_russian_locale, which numbers and dates do not"
        packetsim_note="$packetsim_note need (to add it: sudo dpkg-reconfigure locales)"
    fi
    echo "packetsim: Russian regional settings (LC_ALL=$packetsim_russian_locale: decimal comma, dates as" \
        "31.12.2024); PACKETSIM_KEEP_LOCALE=1 keeps your own (${packetsim_own:-C})$packetsim_note" >&2
    # bash warns when it cannot take the locale for itself, which the line
    # above has told already. Not "env LC_ALL=... PROGRAM": env would take a
    # program path holding "=" for a setting and run the first argument.
    { LC_ALL=$packetsim_russian_locale; export LC_ALL; } 2>/dev/null
    exec "$@"
}
