/* Added to the default linker script: drops the .comment section. */
SECTIONS { /DISCARD/ : { *(.comment) } }
INSERT AFTER .bss;
