#!/usr/bin/env bash
# Signing as a school does it, with a throw-away self-signed certificate: the build's signing script signs
# the program, and the installer script signs the installer and the uninstaller it writes; each signature
# verifies against the certificate, the uninstaller's once the installer has written it under Wine. The
# build's own download is signed when the build was given a certificate, and unsigned otherwise. Runs on a
# display of its own.
#   signing.sh SIGN.sh INSTALLER.nsi STAGING_DIR ICON.ico VELMORA.exe SETUP.exe signed|unsigned
set -euo pipefail
sign=$1 script=$2 staging=$3 icon=$4 built_exe=$5 built_setup=$6 expected=$7
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
export WINEPREFIX=$work/wine
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
verified() { osslsigncode verify -in "$1" -CAfile "$work/school.pem" 2>&1 | grep -q '^Signature verification: ok'; }

openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/school.pem" -days 2 \
  -subj "/CN=Lycee d'essai" -addext extendedKeyUsage=codeSigning 2>/dev/null
echo 'mot de passe' >"$work/password"
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/school.pem" -passout "file:$work/password" \
  -out "$work/school.p12"

cp -r "$staging" "$work/staging"
"$sign" "$work/school.p12" "$work/password" - "$work/staging/velmora.exe"
verified "$work/staging/velmora.exe" || fail "the signed program does not verify"
makensis -V2 -DSTAGING="$work/staging" -DICON="$icon" -DOUTFILE="$work/setup.exe" -DSIGN="$sign" \
  -DSIGN_PKCS12="$work/school.p12" -DSIGN_PASSWORD_FILE="$work/password" -DSIGN_TIMESTAMP=- "$script"
verified "$work/setup.exe" || fail "the signed installer does not verify"

"$here/../../cmake/windows/wine-run.sh" "$WINEPREFIX" "$work/setup.exe" /S '/D=C:\Velmora'
wineserver -w
for file in velmora.exe uninstall.exe; do
  [[ -f "$WINEPREFIX/drive_c/Velmora/$file" ]] || fail "not installed: $file"
  verified "$WINEPREFIX/drive_c/Velmora/$file" || fail "the installed $file does not verify"
done

for file in "$built_exe" "$built_setup"; do
  found=unsigned
  osslsigncode extract-signature -in "$file" -out "$work/signature" >/dev/null 2>&1 && found=signed
  rm -f "$work/signature"
  [[ $found == "$expected" ]] || fail "the build's $(basename "$file") is $found, where the build makes it $expected"
done

[[ $failed == 0 ]] && echo "signing: all checks passed"
exit $failed
