#!/usr/bin/env bash
# Signs a Windows program in place (Authenticode, SHA-256) with a certificate and its private key in a
# PKCS#12 file, whose password is the first line of a file of its own; with a timestamp server's URL, the
# signature outlives the certificate.
#   sign.sh CERTIFICATE.p12 PASSWORD_FILE TIMESTAMP_URL|- FILE.exe
set -euo pipefail
pkcs12=$1 password=$2 timestamp=$3 file=$4
options=(-pkcs12 "$pkcs12" -readpass "$password" -h sha256 -n Velmora)
[[ $timestamp == - ]] || options+=(-ts "$timestamp")
osslsigncode sign "${options[@]}" -in "$file" -out "$file.signed" >/dev/null
mv "$file.signed" "$file"
