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
