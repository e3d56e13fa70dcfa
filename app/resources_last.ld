/* Added to the default linker script: the base relocations go in front of the resources, so
   that .rsrc is the image's last section and mksfx can rewrite it without moving another. */
SECTIONS
{
  .reloc BLOCK(__section_alignment__) : { *(.reloc) }
}
INSERT BEFORE .rsrc;

/* The unwind data with the read-only data, one section and one 512-byte file step fewer (.pdata
   stays: the linker finds the exception directory by that name). */
SECTIONS
{
  .rdata BLOCK(__section_alignment__) : { *(.rdata) *(SORT(.rdata$*)) KEEP(*(.xdata*)) }
}
INSERT BEFORE .rdata;

/* Functions of the C++ runtime that nothing calls (the throw() lists of old C++ and their
   bad_exception, the unexpected handler, uncaught_exception(s), transactional-memory clones),
   which the linker keeps only because it keeps every unwind entry (.pdata*) and each names its
   function: left out with their unwind data. A call to one stops the link. */
SECTIONS
{
  /DISCARD/ :
  {
    *libstdc++.a:eh_personality.o(*$__cxa_call_unexpected)
    *libstdc++.a:eh_terminate.o(*$_ZSt10unexpectedv *$_ZN10__cxxabiv112__unexpectedEPFvvE)
    *libstdc++.a:eh_terminate.o(*$_ZSt14set_unexpectedPFvvE)
    *libstdc++.a:eh_catch.o(*$_ZSt18uncaught_exceptionv *$_ZSt19uncaught_exceptionsv)
    *libstdc++.a:eh_exception.o(*$_ZNSt13bad_exceptionD0Ev *$_ZNSt13bad_exceptionD2Ev)
    *libstdc++.a:eh_exception.o(*$_ZNKSt13bad_exception4whatEv)
    *libstdc++.a:eh_exception.o(*$_ZGTtNKSt13bad_exceptionD1Ev *$_ZGTtNKSt9exceptionD1Ev)
  }
}
INSERT BEFORE .text;
