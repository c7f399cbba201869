# Turns a gettext catalogue (po/ru.po) into the C++ table that the Windows
# programs carry (batch/RussianCatalogue.h). PO strings are C strings, so
# their text is copied as it is.
#   awk -v out=RussianCatalogue.cpp -f po_to_cpp.awk ru.po
function flush() {
    if (id != "" && id != "\"\"" && (str[0] != "" || str[1] != "" || str[2] != "")) {
        printf "    {%s, {%s, %s, %s}},\n", id, form(0), form(1), form(2) > out
        ++count
    }
    id = ""; str[0] = ""; str[1] = ""; str[2] = ""; target = ""
}
function form(k) { return str[k] == "" || str[k] == "\"\"" ? "nullptr" : str[k] }
# The quoted string that ends the line, quotes included.
function quoted(line) { sub(/^[^"]*/, "", line); return line }
BEGIN {
    print "// Generated from po/ru.po by tools/po_to_cpp.awk: do not edit." > out
    print "#include \"batch/RussianCatalogue.h\"" > out
    print "" > out
    print "namespace elvix::batch {" > out
    print "" > out
    print "const TCatalogueEntry RussianCatalogue[] = {" > out
    count = 0
}
/^#/ || /^[ \t]*$/ { next }
/^msgid / { flush(); id = quoted($0); target = "id"; next }
/^msgid_plural / { target = "plural"; next }
/^msgstr\[[0-9]\] / { k = substr($0, 8, 1) + 0; str[k] = quoted($0); target = k; next }
/^msgstr / { str[0] = quoted($0); target = 0; next }
/^"/ {
    if (target == "id") id = id " " $0
    else if (target != "plural" && target != "") str[target] = str[target] " " $0
    next
}
END {
    flush()
    print "};" > out
    print "" > out
    printf "const std::size_t RussianCatalogueSize = %d;\n", count > out
    print "" > out
    print "}  // namespace elvix::batch" > out
}
